#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return m_GameObject->transform(); }

Engine& Component::engine() const { return m_GameObject->engine(); }

bool Component::isActiveAndEnabled() const {
  return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  if (!m_GameObject || engine().constructing() || !m_GameObject->LiveInHierarchy()) return;
  if (enabled) {
    m_GameObject->EnableComponent(*this);
  } else {
    m_GameObject->DisableComponent(*this);
  }
}

}  // namespace engine
