/*
 * Keeps pending calls in a multimap sorted by due time, which one worker thread empties from the
 * front; m_Lock guards the map and the stop flag.
 */
#include "engine/platform/sdl/services/delayed_calls.h"

namespace engine {

// m_Thread is the last member, so the lock and the map exist before Run starts.
DelayedCalls::DelayedCalls() : m_Thread([this] { Run(); }) {}

DelayedCalls::~DelayedCalls() {
  {
    std::lock_guard lock(m_Lock);
    m_Stop = true;
  }
  m_Wake.notify_all();
  m_Thread.join();
}

void DelayedCalls::After(float seconds, std::function<void()> call) {
  auto due = Clock::now() +
             std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
  {
    std::lock_guard lock(m_Lock);
    m_Calls.emplace(due, std::move(call));
  }
  m_Wake.notify_all();
}

void DelayedCalls::Run() {
  std::unique_lock lock(m_Lock);
  while (!m_Stop) {
    if (m_Calls.empty()) {
      m_Wake.wait(lock);
      continue;
    }
    auto first = m_Calls.begin();
    if (Clock::now() < first->first) {
      // After wakes this wait, so a call due in 1 s is not stuck behind one due in 5 s.
      m_Wake.wait_until(lock, first->first);
      continue;
    }
    std::function<void()> call = std::move(first->second);
    m_Calls.erase(first);
    lock.unlock();
    call();  // without the lock: a call may schedule the next one
    lock.lock();
  }
}

}  // namespace engine
