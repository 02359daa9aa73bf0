#include "engine/ui/layout_rebuilder.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

void FitUp(GameObject& o) {
  if (!o.activeSelf()) return;
  for (auto& child : o.children()) FitUp(*child);
  for (auto& c : o.components())
    if (auto* f = ComponentCast<ContentSizeFitter>(c.get()); f && f->enabled() && !c->destroyPending())
      f->Fit();
}

void ArrangeDown(GameObject& o, bool force) {
  if (!o.activeSelf()) return;
  for (auto& c : o.components())
    if (auto* g = ComponentCast<LayoutGroup>(c.get());
        g && g->enabled() && !c->destroyPending() && (force || g->ChangedSinceArrange()))
      g->Arrange();
  for (auto& child : o.children()) ArrangeDown(*child, force);
}

/// Depth below the root, or -1 when the component takes no part in the end-of-frame pass.
int LayoutDepth(const Component& c) {
  if (!c.enabled() || c.destroyPending()) return -1;
  int depth = 0;
  const GameObject* o = &c.gameObject();
  for (; o->parent(); o = o->parent(), ++depth)
    if (!o->activeSelf()) return -1;
  if (!o->activeSelf() || !o->GetComponent<Canvas>()) return -1;
  return depth;
}

void Rebuild(GameObject& o, bool force) {
  for (int pass = 0; pass < 2; ++pass) {
    FitUp(o);
    ArrangeDown(o, force);
  }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform& root) {
  Rebuild(root.gameObject(), true);
}

void LayoutRebuilder::RebuildChanged(Transform& root) { Rebuild(root.gameObject(), false); }

void LayoutRebuilder::RebuildTracked(std::vector<Ref<Component>>& layouts) {
  std::erase_if(layouts, [](const Ref<Component>& c) { return !c; });
  std::vector<std::pair<int, ContentSizeFitter*>> fitters;
  std::vector<std::pair<int, LayoutGroup*>> groups;
  for (auto& ref : layouts) {
    int depth = LayoutDepth(*ref);
    if (depth < 0) continue;
    if (auto* f = ComponentCast<ContentSizeFitter>(ref.Get())) fitters.emplace_back(depth, f);
    if (auto* g = ComponentCast<LayoutGroup>(ref.Get())) groups.emplace_back(depth, g);
  }
  if (fitters.empty() && groups.empty()) return;
  // Same-depth components sit in separate subtrees and do not depend on each other.
  std::stable_sort(fitters.begin(), fitters.end(), [](auto& a, auto& b) { return a.first > b.first; });
  std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& [depth, f] : fitters) f->Fit();
    for (auto& [depth, g] : groups)
      if (g->ChangedSinceArrange()) g->Arrange();
  }
}

void LayoutRebuilder::Track(Component& layout) {
  if (auto* ui = layout.engine().GetSystem<UiSystem>()) ui->TrackLayout(layout);
}

}  // namespace engine
