#pragma once
// What the game scene needs from the draw-line mode: its components, for templates to name,
// and its physics layer.

namespace engine {
class ComponentRegistry;
class PhysicsLayers;
}  // namespace engine

namespace lumatoy {

/// The layer finished lines move to.
inline constexpr int kCantDrawOverLayer = 8;

/// Registers Line, LinesDrawer and the draw-line level components.
void RegisterDrawLineComponents(engine::ComponentRegistry& registry);
/// Names the layer "CantDrawOver"; it collides with every layer, lines with everything.
void DefineDrawLineLayers(engine::PhysicsLayers& layers);

}  // namespace lumatoy
