// The packaged settings: appconfig.json (the SDK configuration), Test_DeviceIds.txt (advertising
// test devices) and Settings/global.json (server addresses and the download switch), copied as
// they are once they parse, so a typo fails the build instead of silently resetting a setting.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/file_system.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {
namespace {

struct Key {
  const char* name;
  nlohmann::json::value_t type;
};

/// Reads a JSON object whose keys, when present, must have the listed types.
void CopyJsonSettings(ContentBuild& build, const std::string& source, const std::string& output,
                      const std::vector<Key>& keys) {
  const std::string path = build.Source(source);
  nlohmann::json doc = ReadJsonSource(build, path);  // reports where a syntax error is
  if (doc.is_discarded()) return;
  if (!doc.is_object()) return build.Error(path, "/", "is not a JSON object");
  for (const auto& item : doc.items()) {
    const std::string& name = item.key();
    const nlohmann::json& value = item.value();
    auto key = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return name == k.name; });
    if (key == keys.end()) {
      build.Error(path, "/" + name, "unknown setting");
      continue;
    }
    bool integer = key->type == nlohmann::json::value_t::number_integer;
    bool ok = integer ? value.is_number_integer() : value.type() == key->type;
    if (!ok)
      build.Error(path, "/" + name,
                  std::string("expected ") +
                      (integer ? "an integer" : nlohmann::json(key->type).type_name()));
  }
  // Copied byte for byte: the game reads the author's file, not a reformatted one.
  auto bytes = engine::FileSystem::ReadBytes(path);
  if (!bytes.ok()) return build.Error(path, "", "cannot be read: " + bytes.error);
  build.WriteOutput(output, bytes.value, path);
}

void CopySettings(ContentBuild& build) {
  using T = nlohmann::json::value_t;
  CopyJsonSettings(build, "settings/appconfig.json", "appconfig.json",
                   {{"IsTestAd", T::boolean},
                    {"LogEnable", T::boolean},
                    {"ShowGM", T::boolean},
                    {"AdLoadCD", T::number_integer},
                    {"AdFirstLoadCD", T::number_integer},
                    {"IsShowBanner", T::boolean},
                    {"IsMultipleRewardAd", T::boolean},
                    {"TestDevice", T::boolean}});
  CopyJsonSettings(build, "settings/global.json", "Settings/global.json",
                   {{"Release_ServerIP", T::string},
                    {"Test_ServerIP", T::string},
                    {"IsTest", T::boolean},
                    {"DontDownLoad", T::boolean}});
  const std::string devices = build.Source("settings/Test_DeviceIds.txt");
  auto bytes = engine::FileSystem::ReadBytes(devices);
  if (!bytes.ok()) return build.Error(devices, "", "cannot be read: " + bytes.error);
  build.WriteOutput("Test_DeviceIds.txt", bytes.value, devices);
}

}  // namespace

void AddSettingsStep(ContentBuild& build) { build.AddStep("settings", CopySettings); }

}  // namespace lumatoy::tool
