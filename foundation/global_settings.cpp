/*
 * Fills a GlobalSettings from the packaged JSON and lets a command-line value override the server
 * choice. Loading parses the text into a copy of the caller's settings and assigns the copy back
 * only when no key had a wrong type. Errors travel as texts, with "" for success.
 * ApplyServerOption writes the same fields, so it has to run after loading, or the keys in the
 * file replace its choice.
 */
#include "foundation/global_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"

namespace lumatoy {
namespace {

/// Copies `key` into `out` when present; an error text when it has the wrong type.
template <class T>
std::string Read(const nlohmann::json& json, const char* key, T& out) {
  auto it = json.find(key);
  if (it == json.end()) return "";
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return std::string("\"") + key + "\" must be true or false";
  } else {
    if (!it->is_string()) return std::string("\"") + key + "\" must be a text";
  }
  out = it->template get<T>();
  return "";
}

std::string Parse(const std::string& text, GlobalSettings& settings) {
  // With exceptions off, a syntax error comes back as a discarded value, which becomes an error
  // text below.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "not a JSON object";
  GlobalSettings read = settings;
  // The four reads all run, in the order listed, before the first error is looked at; with two
  // wrong keys the earlier one is reported.
  for (std::string error : {Read(json, "Test_ServerIP", read.Test_ServerIP),
                            Read(json, "Release_ServerIP", read.Release_ServerIP), Read(json, "IsTest", read.IsTest),
                            Read(json, "DontDownLoad", read.DontDownLoad)})
    if (!error.empty()) return error;
  settings = read;
  return "";
}

}  // namespace

std::string LoadGlobalSettings(const std::string& contentDir, GlobalSettings& settings) {
  const std::string path = contentDir + "/" + kGlobalSettingsFile;
  if (!engine::FileSystem::Exists(path)) return "";
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path);
  std::string error = text.ok() ? Parse(text.value, settings) : text.error;
  if (!error.empty()) {
    error = path + ": " + error + "; keeping the built-in settings";
    engine::Log::Error(error);
  }
  return error;
}

std::string ApplyServerOption(const std::string& value, GlobalSettings& settings) {
  if (value == "test") {
    settings.IsTest = true;
  } else if (value == "release") {
    settings.IsTest = false;
  } else if (value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0) {
    if (value.find_first_of(" \t\r\n") != std::string::npos || value.size() <= value.find("//") + 2)
      return "--server: \"" + value + "\" is not a server address";
    settings.Release_ServerIP = value.back() == '/' ? value : value + "/";
    settings.IsTest = false;
  } else {
    return "--server: expected test, release or an http(s):// address, got \"" + value + "\"";
  }
  return "";
}

}  // namespace lumatoy
