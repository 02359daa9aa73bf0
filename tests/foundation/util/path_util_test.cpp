/*
 * Checks how PathUtil turns a relative data path into an address, first with the platform and
 * location passed in, then with the location taken from the Paths system of the current engine.
 */
#include "foundation/util/path_util.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/paths.h"
#include "foundation/util/support/temp_dir.h"

namespace lumatoy {
namespace {

TEST(PathUtilTest, PackagedAddressFollowsThePlatformRule) {
  struct Case {
    ContentPlatform platform;
    const char* location;
    const char* address;
  };
  const Case cases[] = {
      {ContentPlatform::Android, "/data/app/game.apk", "jar:file:///data/app/game.apk!/assets/DownLoad/Datas/a.txt"},
      {ContentPlatform::IPhone, "/var/app/Raw", "file:///var/app/Raw/DownLoad/Datas/a.txt"},
      {ContentPlatform::MacEditor, "/Users/x/Streaming", "file:///Users/x/Streaming/DownLoad/Datas/a.txt"},
      {ContentPlatform::Other, "/opt/lumatoy/content", "/opt/lumatoy/content/DownLoad/Datas/a.txt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PathUtil::GetDataFilePath("DownLoad/Datas/a.txt", c.platform, c.location), c.address);
}

TEST(PathUtilTest, UsesTheCurrentEnginesContentFolder) {
  test::TempDir dir;
  engine::Engine engine;
  engine.AddSystem<engine::Paths>("/opt/content", dir.path());
  // The one-argument call is handed no engine, so it depends on this one being current.
  engine.MakeCurrent();
  EXPECT_EQ(PathUtil::GetDataFilePath("VersionFile.txt"), "/opt/content/VersionFile.txt");
}

TEST(PathUtilTest, WithoutPathsTheCallFailsClearly) {
  engine::Engine engine;
  engine.MakeCurrent();
  EXPECT_THROW(PathUtil::GetDataFilePath("VersionFile.txt"), std::logic_error);
}

}  // namespace
}  // namespace lumatoy
