#pragma once
// The canvas service on the Engine: which renderer supplies fonts and sprites (so texts can
// measure themselves and images know sprite sizes), and the layout pass that settles every
// canvas at the end of a frame, before it is drawn.

#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {

class Component;
class Engine;

class UiSystem : public EngineSystem {
 public:
  /// The renderer whose fonts and sprites the canvas uses (not owned; nullptr for none). Set it
  /// back to nullptr before the renderer goes away while the engine lives on.
  void SetRenderer(Renderer* renderer) { m_Renderer = renderer; }
  Renderer* renderer() const { return m_Renderer; }
  /// Settles the layout of every canvas once the frame has settled (changed groups only).
  void EndFrame(Engine& engine) override;
  /// Layout components (content-size fitters, layout groups) enrol here when they are enabled:
  /// the end-of-frame pass visits only them, not every object of every canvas.
  void TrackLayout(Component& layout);

  /// The fonts texts of this engine measure with: the renderer's, or fixed headless metrics.
  static FontLibrary& FontsOf(Engine& engine);
  static SpriteLibrary& SpritesOf(Engine& engine);

 private:
  Renderer* m_Renderer = nullptr;
  std::vector<Ref<Component>> m_Layouts;
};

/// Adds a UiSystem to the engine unless it has one; returns it.
UiSystem& InstallUi(Engine& engine);

}  // namespace engine
