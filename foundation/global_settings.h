#pragma once
// Where the game's servers are and whether content is downloaded. The packaged content carries
// "Settings/global.json" (all keys optional):
//   { "Release_ServerIP": "https://…/", "IsTest": false, "DontDownLoad": false,
//     "Test_ServerIP": "http://127.0.0.1:7027/" }
// and the command line may override the choice with --server test|release|URL.

#include <optional>
#include <string>

namespace lumatoy {

struct GlobalSettings {
  /// The local development server.
  std::string Test_ServerIP = "http://127.0.0.1:7027/";
  std::string Release_ServerIP;
  bool IsTest = false;
  bool DontDownLoad = false;
};

/// The packaged settings file, relative to the content folder.
inline constexpr const char* kGlobalSettingsFile = "Settings/global.json";

/// Reads `<contentDir>/Settings/global.json` over `settings`. A missing file leaves the values
/// as they are; a malformed one is logged and also changes nothing. Returns the error or "".
std::string LoadGlobalSettings(const std::string& contentDir, GlobalSettings& settings);

/// Applies a --server value: "test" selects the test address, "release" the release one, and
/// an http:// or https:// URL becomes the release address in use (a missing final "/" is
/// added). Returns the error for any other value, leaving `settings` untouched.
std::string ApplyServerOption(const std::string& value, GlobalSettings& settings);

}  // namespace lumatoy
