#pragma once
// Opens web addresses in the desktop's browser through xdg-open. The address travels as its own
// argument (no shell ever parses it), and only plain http(s) addresses are accepted, so a bad
// setting cannot run a command or open a local file.
#include <functional>
#include <string>
#include <vector>

namespace lumatoy {

class SystemBrowser {
 public:
  /// Starts a program from its argument vector without waiting for it; false when it could not
  /// be started. Replaceable so tests never open a real browser.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  /// "" when `url` may be opened, else why not.
  static std::string CheckUrl(const std::string& url);
  /// Opens `url`; a refused address or a failed start is logged and returns false.
  static bool OpenUrl(const std::string& url);

  static void SetLauncher(Launcher launcher);
  /// Back to starting real processes.
  static void ResetLauncher();
  /// Starts argv[0] (looked up in PATH) detached from the game; reaps it in the background.
  static bool SpawnDetached(const std::vector<std::string>& argv);

 private:
  static Launcher& CurrentLauncher();
};

}  // namespace lumatoy
