#include "engine/ui/layout_rebuilder.h"

#include "engine/core/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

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

}  // namespace engine
