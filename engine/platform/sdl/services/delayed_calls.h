#pragma once
// One worker thread that runs calls when they fall due (real time). The desktop's stand-ins
// for network services answer from it, as the real services answer from their own threads.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace engine {

class DelayedCalls {
 public:
  DelayedCalls();
  /// Stops the thread; calls not yet due are dropped.
  ~DelayedCalls();
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  void After(float seconds, std::function<void()> call);

 private:
  void Run();

  using Clock = std::chrono::steady_clock;
  std::mutex m_Lock;
  std::condition_variable m_Wake;
  std::multimap<Clock::time_point, std::function<void()>> m_Calls;
  bool m_Stop = false;
  std::thread m_Thread;
};

}  // namespace engine
