/*
 * Checks where player data goes by changing the process environment, and how given folders are
 * tidied and created. The environment is shared by the whole process, so each change is tied to a
 * scope that undoes it.
 */
#include "engine/platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/platform/file_system.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {
// Sets (or unsets) a variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before the change, since setenv may invalidate the pointer from
  // getenv. The name is only borrowed and must outlive the object.
  ScopedEnv(const char* name, const char* value) : m_Name(name) {
    if (const char* old = std::getenv(name)) m_Old = old;
    // Null removes the variable, while "" leaves it set but empty; the cases below need both.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { m_Old ? setenv(m_Name, m_Old->c_str(), 1) : unsetenv(m_Name); }

 private:
  const char* m_Name;
  std::optional<std::string> m_Old;
};
}  // namespace

TEST(Paths, DefaultDataDirFollowsXdg) {
  ScopedEnv home("HOME", "/home/player");
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/data/xdg/lumatoy"},
      {"/data/xdg/", "/data/xdg/lumatoy"},
      {"relative/dir", "/home/player/.local/share/lumatoy"},  // not absolute: ignored
      {"", "/home/player/.local/share/lumatoy"},
      {nullptr, "/home/player/.local/share/lumatoy"},
  };
  for (const Case& c : cases) {
    // Restored at the end of each pass, so no case sees the one before.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(Paths::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(Paths, CreatesTheDataFolderAndDropsTrailingSlashes) {
  testing_support::TempDir dir;
  Paths paths("/opt/content/", dir / "data/nested//");
  EXPECT_EQ(paths.contentDir(), "/opt/content");
  EXPECT_EQ(paths.dataDir(), dir / "data/nested");
  EXPECT_TRUE(FileSystem::IsDirectory(paths.dataDir()));
}
