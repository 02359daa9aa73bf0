/*
 * Connects the draw-line mode to the engine by registering its component types and defining the
 * physics layer for finished lines.
 */
#include "drawline/drawline_components.h"

#include "drawline/draw_line_finish.h"
#include "drawline/draw_line_guide.h"
#include "drawline/draw_line_levels.h"
#include "drawline/draw_line_player.h"
#include "drawline/line.h"
#include "drawline/lines_drawer.h"
#include "engine/content/component_registry.h"
#include "engine/physics/physics_layers.h"

namespace lumatoy {

void RegisterDrawLineComponents(engine::ComponentRegistry& registry) {
  registry.Register<Line>();
  registry.Register<LinesDrawer>();
  registry.Register<DrawLineLevels>();
  registry.Register<DrawLinePlayer>();
  registry.Register<DrawLineFinish>();
  registry.Register<DrawLineGuide>();
}

void DefineDrawLineLayers(engine::PhysicsLayers& layers) {
  // A layer that already has this name keeps its index; LinesDrawer looks it up by name, so it
  // follows either way.
  if (layers.NameToLayer(LinesDrawer::kLayerName) < 0)
    layers.Define(kCantDrawOverLayer, LinesDrawer::kLayerName);
}

}  // namespace lumatoy
