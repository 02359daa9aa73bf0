/*
 * Settles both folders at construction: trailing slashes go first, then an empty data folder gets
 * the per-user default, and the result is created through FileSystem. A creation failure is logged
 * and the object stays usable.
 */
#include "engine/platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"

namespace engine {

namespace {
// Keeps a lone "/" intact: "/a//" becomes "/a", "//" becomes "/", and an empty path stays empty.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Unset and empty variables look the same to callers.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Falls back from HOME to the password database, then to the current folder.
std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}
}  // namespace

Paths::Paths(std::string contentDir, std::string dataDir)
    : m_ContentDir(WithoutTrailingSlash(std::move(contentDir))),
      m_DataDir(WithoutTrailingSlash(std::move(dataDir))) {
  if (m_DataDir.empty()) m_DataDir = DefaultDataDir();
  if (FileStatus made = FileSystem::MakeDirs(m_DataDir); !made.ok())
    Log::Error("Paths: the data folder is not writable, " + made.error);
}

std::string Paths::DefaultDataDir() {
#if defined(__APPLE__)
  return HomeDir() + "/Library/Application Support/lumatoy";
#else
  // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return WithoutTrailingSlash(xdg) + "/lumatoy";
  return WithoutTrailingSlash(HomeDir()) + "/.local/share/lumatoy";
#endif
}

}  // namespace engine
