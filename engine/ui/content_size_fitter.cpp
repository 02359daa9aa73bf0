/*
 * Resizes an object's rect to its preferred size, each axis on its own. Awake registers the fitter
 * with the UiSystem if the engine has one.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/layout_element.h"

namespace engine {

void ContentSizeFitter::Awake() {
  if (auto* ui = engine().GetSystem<UiSystem>()) ui->AddLayoutPart(*this);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
  v.Field("horizontalFit", m_HorizontalFit);
  v.Field("verticalFit", m_VerticalFit);
  auto valid = [](FitMode m) { return static_cast<int>(m) >= 0 && static_cast<int>(m) <= 2; };
  // A loaded number outside 0 to 2 falls back to leaving that axis alone.
  if (!valid(m_HorizontalFit)) m_HorizontalFit = FitMode::Unconstrained;
  if (!valid(m_VerticalFit)) m_VerticalFit = FitMode::Unconstrained;
}

// Minimum sizes are not tracked separately: no element shrinks below its preferred size, so
// MinSize fits like PreferredSize.
void ContentSizeFitter::Fit() {
  if (m_HorizontalFit == FitMode::Unconstrained && m_VerticalFit == FitMode::Unconstrained) return;
  Transform& t = transform();
  // Starting from the current size keeps an unconstrained axis as it is: 300 x 40 with preferred
  // 120 x 64 and only a vertical fit becomes 300 x 64.
  Vec2 size = t.size();
  Vec2 pref = PreferredSizeOf(gameObject());
  if (m_HorizontalFit != FitMode::Unconstrained) size.x = pref.x;
  if (m_VerticalFit != FitMode::Unconstrained) size.y = pref.y;
  t.SetSize(size);
}

}  // namespace engine
