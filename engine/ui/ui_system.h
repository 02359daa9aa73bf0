#pragma once
// The canvas service on the Engine: which renderer supplies fonts and sprites (so texts can
// measure themselves and images know sprite sizes), and the layout pass that settles every
// canvas at the end of a frame, before it is drawn.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {

class Engine;

class UiSystem : public EngineSystem {
 public:
  /// The renderer whose fonts and sprites the canvas uses (not owned; nullptr for none). Set it
  /// back to nullptr before the renderer goes away while the engine lives on.
  void SetRenderer(Renderer* renderer) { m_Renderer = renderer; }
  Renderer* renderer() const { return m_Renderer; }
  /// Settles the layout of every canvas once the frame has settled (changed groups only).
  void EndFrame(Engine& engine) override;

  /// The fonts texts of this engine measure with: the renderer's, or fixed headless metrics.
  static FontLibrary& FontsOf(Engine& engine);
  static SpriteLibrary& SpritesOf(Engine& engine);

  /// Content-size fitters and layout groups enter here once awake, so the layout pass visits
  /// them alone instead of asking every component of every object for its type each frame.
  void AddLayoutPart(Component& part) { m_LayoutParts.emplace_back(&part); }
  /// The awake layout parts, those already destroyed left out.
  const std::vector<Ref<Component>>& layoutParts();

 private:
  Renderer* m_Renderer = nullptr;
  std::vector<Ref<Component>> m_LayoutParts;
};

/// Adds a UiSystem to the engine unless it has one; returns it.
UiSystem& InstallUi(Engine& engine);

}  // namespace engine
