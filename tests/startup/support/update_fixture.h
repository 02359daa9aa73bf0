#pragma once
// The content update against an in-test HTTP server: a packaged content folder, a server folder
// ("Android/StreamingAssets" below its root) and the writable data folder, each filled from a
// ContentSet; RunUpdate runs DownloadMgr until it completes or asks for an application update.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "startup/download_limits.h"
#include "startup/support/test_http_server.h"
#include "support/error_log.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace lumatoy::test {

struct ContentSet {
  std::string version = "1.0.0";
  /// File name → content.
  std::map<std::string, std::string> files;
  /// Names in the initial set.
  std::set<std::string> initial;
  /// Lines added to the version file as they stand (hostile names, malformed lines).
  std::vector<std::string> extraLines;
};

struct UpdateOutcome {
  bool completed = false;
  bool updateApp = false;
  int startDownload = -1;  ///< the count OnStartDownLoad gave, -1 when not called
  int itemsLoaded = 0;
  int startDecompress = -1;
  int decompressed = 0;
};

class UpdateFixture : public ::testing::Test {
 protected:
  UpdateFixture();
  ~UpdateFixture() override;

  static constexpr const char* kFolder = "Android/StreamingAssets";

  /// Writes the set's files and its version file below `root`.
  static void WriteSet(const std::string& root, const ContentSet& set);
  void Package(const ContentSet& set) { WriteSet(m_Game.contentDir(), set); }
  void Publish(const ContentSet& set) { WriteSet(serverRoot(), set); }
  std::string serverRoot() const { return m_ServerDir.path() + "/" + kFolder; }

  /// Runs the update to its end (or until `stop` says so after a frame); `base` "" = the server.
  UpdateOutcome RunUpdate(const std::string& base = "",
                          const std::function<bool(const UpdateOutcome&)>& stop = {});
  /// A new engine over the same folders, as the next start of the game.
  void Restart();

  /// A file of the data folder ("" when missing).
  std::string DataFile(const std::string& name) const;
  bool DataHas(const std::string& name) const;
  /// Line 1 of the local version file.
  std::string LocalVersion() const;

  DownloadLimits m_Limits;
  ErrorLog m_Log;
  HeadlessGame m_Game{"update"};
  TempDir m_ServerDir{"server"};
  TestHttpServer m_Server{m_ServerDir.path()};
};

}  // namespace lumatoy::test
