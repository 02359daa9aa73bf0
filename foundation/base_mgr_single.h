#pragma once
// Plain-object manager base; behaves as Singleton (kept for the managers that derive from it).
// Tests reset it with ResetInstance().

#include <memory>

namespace lumatoy {

template <class T>
class BaseMgrSingle {
 public:
  static T& Instance() {
    if (!s_instance) s_instance = std::make_unique<T>();
    return *s_instance;
  }
  /// Drops the held instance (tests only).
  static void ResetInstance() { s_instance.reset(); }
  static bool HasInstance() { return s_instance != nullptr; }

 protected:
  BaseMgrSingle() = default;

 private:
  inline static std::unique_ptr<T> s_instance;
};

}  // namespace lumatoy
