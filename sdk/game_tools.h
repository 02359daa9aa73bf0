#pragma once
// A second access to the platform's native helper (toast, vibration), with its own set-up.

namespace engine {
class Engine;
}

namespace lumatoy {

class GameTools {
 public:
  /// Once per engine: takes the platform services of the current engine.
  static void InitJavaObject();
  static bool Initialized();

 private:
  inline static engine::Engine* s_Engine = nullptr;
};

}  // namespace lumatoy
