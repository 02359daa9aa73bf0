#include "engine/ui/canvas_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine {
namespace {

float GroupAlpha(GameObject& o, float inherited) {
  for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
    if (g->enabled()) inherited = g->ignoreParentGroups() ? g->alpha() : inherited * g->alpha();
  return inherited;
}

void DrawGraphics(GameObject& o, Renderer& r, float alpha) {
  for (auto& c : o.components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled() && !o.destroyPending())
      g->Draw(r, alpha);
}

void DrawObject(GameObject& o, Renderer& r, float alpha) {
  if (!o.activeSelf() || o.destroyPending()) return;
  alpha = GroupAlpha(o, alpha);
  if (alpha <= 0) return;
  Mask* mask = o.GetComponent<Mask>();
  if (mask && !mask->enabled()) mask = nullptr;
  if (!mask || mask->showMaskGraphic()) DrawGraphics(o, r, alpha);
  if (mask) r.PushClip(mask->WorldClipRect());
  for (auto& child : o.children()) DrawObject(*child, r, alpha);
  if (mask) r.PopClip();
}

}  // namespace

void DrawCanvases(Engine& engine, Renderer& renderer) {
  renderer.Clear(Color::Black());
  std::vector<std::pair<Canvas*, GameObject*>> canvases;
  for (auto& root : engine.roots())
    if (auto* c = root->GetComponent<Canvas>(); c && c->enabled() && root->activeSelf())
      canvases.push_back({c, root.get()});
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) {
    return a.first->sortingOrder() < b.first->sortingOrder();
  });
  Vec2Int size = renderer.OutputSize();
  for (auto& [canvas, root] : canvases) {
    renderer.SetView(canvas->CanvasToScreenMatrix(size));
    Vec2 ref = canvas->referenceResolution();
    renderer.PushClip({0, 0, ref.x, ref.y});  // nothing spills into the bars
    DrawObject(*root, renderer, 1.0f);
    renderer.PopClip();
  }
}

}  // namespace engine
