/*
 * Divides pass time by duration and eases it; zero duration means share 1.
 */
#include "engine/tween/tweener.h"

namespace engine::detail {

void Tweener::Render(double /*from*/, double to) {
  float share = m_Duration > 0 ? static_cast<float>(to / m_Duration) : 1.0f;
  if (m_Apply) m_Apply(EaseValue(m_Ease, share));
}

}  // namespace engine::detail
