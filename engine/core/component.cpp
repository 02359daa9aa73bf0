#include "engine/core/component.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

// Keyed by the type_info object, not its name: two local classes of the same name in different
// files are different classes. A class seen through two type_info copies only gets two indices.
int detail::ComponentTypeIndex(const std::type_info& type) {
  static std::mutex lock;
  static std::unordered_map<const std::type_info*, int> indices;
  std::lock_guard<std::mutex> hold(lock);
  return indices.try_emplace(&type, static_cast<int>(indices.size())).first->second;
}

void Component::NoteEmptyHook(Hook hook) {
  m_EmptyHooks |= HookBit(hook);
  if (m_GameObject) engine().SceneChanged();  // the walks may leave it out from now on
}

void Component::Update() { NoteEmptyHook(Hook::Update); }

void Component::FixedUpdate() { NoteEmptyHook(Hook::FixedUpdate); }

Transform& Component::transform() const { return m_GameObject->transform(); }

Engine& Component::engine() const { return m_GameObject->engine(); }

bool Component::isActiveAndEnabled() const {
  return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (m_Enabled == enabled) return;
  m_Enabled = enabled;
  if (m_GameObject) engine().SceneChanged();
  if (!m_GameObject || engine().constructing() || !m_GameObject->LiveInHierarchy()) return;
  if (enabled) {
    m_GameObject->EnableComponent(*this);
  } else {
    m_GameObject->DisableComponent(*this);
  }
}

}  // namespace engine
