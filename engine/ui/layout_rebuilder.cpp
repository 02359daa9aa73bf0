#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

void FitUp(GameObject& o) {
  if (!o.activeSelf()) return;
  for (auto& child : o.children()) FitUp(*child);
  for (ContentSizeFitter* f : o.GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->Fit();
}

void ArrangeDown(GameObject& o, bool force) {
  if (!o.activeSelf()) return;
  for (LayoutGroup* g : o.GetComponents<LayoutGroup>())
    if (g->enabled() && (force || g->ChangedSinceArrange())) g->Arrange();
  for (auto& child : o.children()) ArrangeDown(*child, force);
}

/// How far below `root` the object is, or -1 when it is not under it or not shown.
int DepthUnder(const GameObject& o, const GameObject& root) {
  if (!o.activeInHierarchy()) return -1;
  int depth = 0;
  for (const GameObject* p = &o; p; p = p->parent(), ++depth)
    if (p == &root) return depth;
  return -1;
}

struct Part {
  int depth;
  ContentSizeFitter* fitter;
  LayoutGroup* group;
};

/// The same passes over the parts the UiSystem knows: fitters deepest first, groups from the
/// top down (siblings in the order they were woken, which their arrangement does not depend on).
void RebuildKnown(GameObject& root, const std::vector<Ref<Component>>& known, bool force) {
  std::vector<Part> parts;
  for (const Ref<Component>& ref : known) {
    Component* c = ref.Get();
    if (!c || !c->enabled()) continue;
    int depth = DepthUnder(c->gameObject(), root);
    if (depth < 0) continue;
    parts.push_back({depth, dynamic_cast<ContentSizeFitter*>(c), dynamic_cast<LayoutGroup*>(c)});
  }
  if (parts.empty()) return;
  std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.depth < b.depth; });
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
      if (it->fitter && it->fitter->enabled()) it->fitter->Fit();
    for (Part& part : parts)
      if (part.group && part.group->enabled() && (force || part.group->ChangedSinceArrange())) part.group->Arrange();
  }
}

void Rebuild(GameObject& o, bool force) {
  if (auto* ui = o.engine().GetSystem<UiSystem>()) {
    RebuildKnown(o, ui->layoutParts(), force);
    return;
  }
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

}  // namespace engine
