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

// One pass over an object's components finds its groups, mask and graphics: the walk visits
// every object of every canvas each frame, most of them with a single image.
void DrawObject(GameObject& o, Renderer& r, float alpha) {
  if (!o.activeSelf() || o.destroyPending()) return;
  Mask* mask = nullptr;
  bool hasGraphics = false;
  for (auto& c : o.components()) {
    if (c->destroyPending() || !c->enabled()) continue;
    if (ComponentCast<Graphic>(c.get())) {
      hasGraphics = true;
    } else if (auto* g = ComponentCast<CanvasGroup>(c.get())) {
      alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
    } else if (auto* m = ComponentCast<Mask>(c.get()); m && !mask) {
      mask = m;
    }
  }
  if (alpha <= 0) return;
  if (hasGraphics && (!mask || mask->showMaskGraphic()))
    for (auto& c : o.components())
      if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled() && !c->destroyPending())
        g->Draw(r, alpha);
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
