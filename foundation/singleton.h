#pragma once
// Plain-object singleton: the instance is made with T's parameterless constructor on the first
// Instance() read and kept for the life of the process. Tests that need a fresh instance call
// ResetInstance(), which destroys the held one so the next read makes a new one.

#include <memory>

namespace lumatoy {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!s_instance) s_instance = std::make_unique<T>();
    return *s_instance;
  }
  /// Drops the held instance (tests only; the game never resets a singleton).
  static void ResetInstance() { s_instance.reset(); }
  static bool HasInstance() { return s_instance != nullptr; }

 protected:
  Singleton() = default;

 private:
  inline static std::unique_ptr<T> s_instance;
};

}  // namespace lumatoy
