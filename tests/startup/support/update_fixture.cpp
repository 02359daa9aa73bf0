/*
 * Runs a content update against a loopback server and notes what the download manager reports.
 * WriteSet lays out files with a matching version file, RunUpdate steps frames until the update
 * ends, and DataFile, DataHas and LocalVersion show what it left in the data folder. Restart puts
 * a new engine between two runs. The download manager is a single class-wide instance, so each run
 * and the destructor reset it.
 */
#include "startup/support/update_fixture.h"

#include <chrono>
#include <thread>

#include "engine/platform/file_system.h"
#include "engine/platform/web_request.h"
#include "foundation/util/util_tools.h"
#include "startup/download_mgr.h"
#include "startup/version_file.h"

namespace lumatoy::test {

UpdateFixture::UpdateFixture() {
  m_Game.WithPaths().WithMemoryPrefs();
  m_Game.engine().AddSystem<engine::WebRequest>();
  // Short limits keep the failure cases quick; the waits are real seconds on a loopback server.
  m_Limits.connectSeconds = 2;
  m_Limits.versionSeconds = 3;
  m_Limits.fileSeconds = 3;
  m_Limits.attempts = 2;
  m_Limits.firstRetryWait = 0.05f;
}

UpdateFixture::~UpdateFixture() {
  m_Game.EndEngine();
  DownloadMgr::ResetInstance();
}

void UpdateFixture::WriteSet(const std::string& root, const ContentSet& set) {
  std::vector<DownloadDataEntity> entries;
  for (const auto& [name, text] : set.files) {
    WriteFileBytes(root + "/" + name, std::vector<uint8_t>(text.begin(), text.end()));
    engine::Bytes bytes(text.begin(), text.end());
    // Checksum and size come from the same text that was written, so the entry fits its file until
    // a test alters one of them.
    entries.push_back({name, UtilTools::Md5Bytes(bytes), static_cast<int32_t>(text.size()),
                       set.initial.count(name) > 0});
  }
  std::string versionFile = FormatVersionFile(set.version, entries);
  // Added as they are, after the formatted entries, so a test can include lines the formatter
  // would not produce.
  for (const std::string& line : set.extraLines) versionFile += line + "\n";
  WriteFileBytes(root + "/VersionFile.txt",
                 std::vector<uint8_t>(versionFile.begin(), versionFile.end()));
}

UpdateOutcome UpdateFixture::RunUpdate(const std::string& base,
                                       const std::function<bool(const UpdateOutcome&)>& stop) {
  // The reset comes before Instance() is called, so that `mgr` refers to the new manager and
  // nothing of an earlier run carries over.
  DownloadMgr::ResetInstance();
  DownloadMgr& mgr = DownloadMgr::Instance();
  mgr.SetLimits(m_Limits);
  // An empty `base` stands for the fixture's own server.
  mgr.SetDownLoadInfo(kFolder, base.empty() ? m_Server.base() : base, false);
  UpdateOutcome outcome;
  mgr.InitStreamingAssets(
      [&] { outcome.completed = true; }, [&](int32_t n) { outcome.startDownload = n; },
      [&] { ++outcome.itemsLoaded; }, [&](int32_t n) { outcome.startDecompress = n; },
      [&] { ++outcome.decompressed; }, [&] { outcome.updateApp = true; });
  // On a time-out neither `completed` nor `updateApp` is set, which is how the caller can tell.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!outcome.completed && !outcome.updateApp && std::chrono::steady_clock::now() < deadline) {
    m_Game.Frames(1);
    // Asked after each frame, so a test can break off in the middle of an update. The manager
    // stays as it is until the next RunUpdate or the destructor resets it.
    if (stop && stop(outcome)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A few more frames: nothing may follow the end (a second completion, more downloads).
  if (!stop) m_Game.Frames(5);
  // The recorders die with this call; nothing may reach them later.
  mgr.OnInitComplete = nullptr;
  mgr.OnStartDownLoad = nullptr;
  mgr.OnItemLoadComplete = nullptr;
  mgr.OnStartDecompress = nullptr;
  mgr.OnDecompressing = nullptr;
  mgr.OnCheckVersionUpdateApp = nullptr;
  return outcome;
}

// Services belong to the engine, so the new one needs the same set the constructor added;
// `m_Limits` stays, as RunUpdate hands it to each new manager.
void UpdateFixture::Restart() {
  m_Game.NewEngine();
  m_Game.WithPaths().WithMemoryPrefs();
  m_Game.engine().AddSystem<engine::WebRequest>();
}

// An absent file and an empty one both give ""; DataHas tells them apart.
std::string UpdateFixture::DataFile(const std::string& name) const {
  engine::FileResult<std::string> text =
      engine::FileSystem::ReadText(m_Game.dataDir() + "/" + name);
  return text.ok() ? text.value : "";
}

bool UpdateFixture::DataHas(const std::string& name) const {
  return engine::FileSystem::Exists(m_Game.dataDir() + "/" + name);
}

std::string UpdateFixture::LocalVersion() const { return FirstLine(DataFile("VersionFile.txt")); }

}  // namespace lumatoy::test
