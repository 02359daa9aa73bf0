#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

void UiSystem::EndFrame(Engine& engine) {
  for (auto& root : engine.roots())
    if (root->activeInHierarchy() && root->GetComponent<Canvas>())
      LayoutRebuilder::RebuildChanged(root->transform());
}

const std::vector<Ref<Component>>& UiSystem::layoutParts() {
  std::erase_if(m_LayoutParts, [](const Ref<Component>& part) { return !part; });
  return m_LayoutParts;
}

// Without a renderer, texts measure with the fixed metrics of the headless backend; those
// libraries hold no registered data that could leak between engines.
FontLibrary& UiSystem::FontsOf(Engine& engine) {
  auto* ui = engine.GetSystem<UiSystem>();
  if (ui && ui->m_Renderer) return ui->m_Renderer->fonts();
  static NullFontLibrary headless;
  return headless;
}

SpriteLibrary& UiSystem::SpritesOf(Engine& engine) {
  auto* ui = engine.GetSystem<UiSystem>();
  if (ui && ui->m_Renderer) return ui->m_Renderer->sprites();
  static NullSpriteLibrary headless;
  return headless;
}

UiSystem& InstallUi(Engine& engine) {
  if (auto* ui = engine.GetSystem<UiSystem>()) return *ui;
  return engine.AddSystem<UiSystem>();
}

}  // namespace engine
