/*
 * Works out what the canvas groups mean for one object by walking from it up to its root. Both
 * walks pass over disabled groups and stop after a group that ignores its parents, which itself
 * still counts.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

void CanvasGroup::Reflect(FieldVisitor& v) {
  v.Field("alpha", m_Alpha);
  v.Field("interactable", m_Interactable);
  v.Field("blocksRaycasts", m_BlocksRaycasts);
  v.Field("ignoreParentGroups", m_IgnoreParentGroups);
  m_Alpha = Clamp01(m_Alpha);
}

float CanvasGroup::AlphaAt(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o; o = o->parent()) {
    auto* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    // Alpha 0.5 on the object and 0.8 above it give 0.4.
    alpha *= g->m_Alpha;
    if (g->m_IgnoreParentGroups) break;
  }
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    auto* g = o->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->m_Interactable) return false;
    if (g->m_IgnoreParentGroups) break;
  }
  return true;
}

}  // namespace engine
