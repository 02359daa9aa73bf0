/*
 * Collects the enabled canvases on active root objects, sorts them and draws each under its own
 * view matrix, clipped to its reference area. A canvas on a child object is not collected here.
 */
#include "engine/ui/canvas_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace engine {

void DrawCanvases(Engine& engine, Renderer& renderer) {
  renderer.Clear(Color::Black());
  std::vector<std::pair<Canvas*, GameObject*>> canvases;
  for (auto& root : engine.roots())
    if (auto* c = root->GetComponent<Canvas>(); c && c->enabled() && root->activeSelf())
      canvases.push_back({c, root.get()});
  // Later canvases cover earlier ones; a plain std::sort would leave the order of equal ones
  // unspecified.
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) {
    return a.first->sortingOrder() < b.first->sortingOrder();
  });
  Vec2Int size = renderer.OutputSize();
  for (auto& [canvas, root] : canvases) {
    renderer.SetView(canvas->CanvasToScreenMatrix(size));
    Vec2 ref = canvas->referenceResolution();
    renderer.PushClip({0, 0, ref.x, ref.y});  // nothing spills into the bars
    canvas->drawList().Draw(*root, renderer);
    renderer.PopClip();
  }
}

}  // namespace engine
