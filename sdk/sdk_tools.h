#pragma once
// The platform calls of the SDK layer: the store page, sharing, toast, vibration and the
// data-protection consent form, through the engine's platform services (a phone's system, the
// desktop's browser, clipboard, in-game message and game-controller rumble). A service the
// platform lacks makes its call a logged no-op.
#include <string>

namespace engine {
class Engine;
}

namespace lumatoy {

class SdkTools {
 public:
  static constexpr const char* kStorePackage = "com.android.vending";
  static constexpr const char* kMarketUrl = "market://details?id=";
  static constexpr const char* kShareTitle = "Share Games";

  /// Once per run: takes the platform services of the current engine.
  static void InitJavaObject();
  /// Whether the app `pName` is installed; false on any error.
  static bool ChecakPacakge(const std::string& pName);
  static void OpenChanel(const std::string& appName);
  /// Shares `desc`, a line feed, a blank and the store web page of `appName`.
  static void ShareOther(const std::string& desc, const std::string& appName);
  static void SendMessage(const std::string& message);
  static void ShowTost(const std::string& message);
  static void Vibrator(int time);
  static void RequestGDRP(bool isTest);

  /// The text ShareOther shares.
  static std::string ShareText(const std::string& desc, const std::string& appName);
  /// The product name used as the share subject.
  inline static std::string s_ProductName = "Lumatoy";

 private:
  static void Share(const std::string& text);
  inline static bool s_Inited = false;
  inline static engine::Engine* s_Engine = nullptr;
};

}  // namespace lumatoy
