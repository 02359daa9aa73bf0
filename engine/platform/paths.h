#pragma once
// The two storage places: the packaged content folder (read-only, what the game ships with)
// and the writable data folder (prefs, downloads, logs).

#include <string>

#include "engine/core/engine_system.h"

namespace engine {

class Paths : public EngineSystem {
 public:
  /// An empty `dataDir` means DefaultDataDir(). A data folder that cannot be created is logged.
  Paths(std::string contentDir, std::string dataDir);
  /// Packaged content folder, without a trailing slash.
  const std::string& contentDir() const { return m_ContentDir; }
  /// Writable data folder, without a trailing slash; created on construction.
  const std::string& dataDir() const { return m_DataDir; }
  /// The platform's per-user data folder ($XDG_DATA_HOME/lumatoy or ~/.local/share/lumatoy).
  static std::string DefaultDataDir();

 private:
  std::string m_ContentDir;
  std::string m_DataDir;
};

}  // namespace engine
