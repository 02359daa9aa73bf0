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

// The walk is bound by memory: objects, their component lists and the components themselves
// lie apart on the heap, and a canvas of many small images spends more time waiting for them
// than drawing. Each step asks for the next object three siblings ahead, the component list
// two ahead and the first component one ahead, each read from what the step before asked for.
void Prefetch(const void* p, size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
}

void PrefetchAhead(const std::vector<std::unique_ptr<GameObject>>& siblings, size_t i) {
  size_t n = siblings.size();
  if (i + 3 < n) Prefetch(siblings[i + 3].get(), sizeof(GameObject));
  if (i + 2 < n) Prefetch(siblings[i + 2]->components().data(), sizeof(void*));
  if (i + 1 < n) {
    const auto& components = siblings[i + 1]->components();
    if (!components.empty()) Prefetch(components.front().get(), 128);
  }
}

// One pass over an object's components finds its groups, mask and graphics: the walk visits
// every object of every canvas each frame, most of them with a single image. The graphics are
// drawn after the pass, since a group later in the list still dims them.
void DrawObject(GameObject& o, Renderer& r, float alpha) {
  if (!o.activeSelf() || o.destroyPending()) return;
  Mask* mask = nullptr;
  constexpr size_t kHeld = 4;  // graphics noted in the pass; an object with more walks again
  Graphic* graphics[kHeld];
  size_t graphicCount = 0;
  for (auto& c : o.components()) {
    if (c->destroyPending() || !c->enabled()) continue;
    if (auto* g = ComponentCast<Graphic>(c.get())) {
      if (graphicCount < kHeld) graphics[graphicCount] = g;
      ++graphicCount;
    } else if (auto* group = ComponentCast<CanvasGroup>(c.get())) {
      alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    } else if (auto* m = ComponentCast<Mask>(c.get()); m && !mask) {
      mask = m;
    }
  }
  if (alpha <= 0) return;
  if (graphicCount > 0 && (!mask || mask->showMaskGraphic())) {
    if (graphicCount <= kHeld) {
      for (size_t i = 0; i < graphicCount; ++i) graphics[i]->Draw(r, alpha);
    } else {
      for (auto& c : o.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled() && !c->destroyPending())
          g->Draw(r, alpha);
    }
  }
  if (mask) r.PushClip(mask->WorldClipRect());
  const auto& children = o.children();
  for (size_t i = 0; i < children.size(); ++i) {
    PrefetchAhead(children, i);
    DrawObject(*children[i], r, alpha);
  }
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
