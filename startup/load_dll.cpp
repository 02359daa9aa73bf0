/*
 * Runs a one-shot callback from the frame loop, in a later frame than Awake.
 */
#include "startup/load_dll.h"

#include "engine/core/engine.h"

namespace lumatoy {

void LoadDll::Awake() { m_AddedFrame = engine().time().frameCount(); }

void LoadDll::Update() {
  if (engine().time().frameCount() <= m_AddedFrame || !m_LoadDllComplete) return;
  // Emptied before the call, so a callback that sets m_LoadDllComplete anew keeps its new value.
  std::function<void()> complete = std::move(m_LoadDllComplete);
  m_LoadDllComplete = nullptr;
  complete();
}

}  // namespace lumatoy
