/*
 * Decides from three version files (packaged, local, server) what has to be copied or fetched.
 * InitStreamingAssets unpacks first if the package is newer, and both branches meet in
 * InitCheckVersion, whose answer arrives in OnInitVersionCallBack. That either completes, asks for
 * an application update or queues files for AssetDownload; ModifyLocalData then records each file
 * and OnDownloadOver closes the run. These steps share m_LocalDataList and m_LocalVersion, which
 * mirror the local version file. SetDownLoadInfo must be called beforehand, because the server
 * address is built from DownloadUrl.
 */
#include "startup/download_mgr.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/fatal_error.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "engine/platform/web_request.h"
#include "foundation/global.h"
#include "foundation/util/path_util.h"
#include "startup/asset_download.h"
#include "startup/streaming_assets_unpack.h"
#include "startup/web_of.h"

namespace lumatoy {
namespace {

namespace Log = engine::Log;

// The unsigned char cast matters for non-ASCII names: where char is signed, their bytes are
// negative, and std::tolower is undefined for such values.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// The local version file's text, "" when it is missing or unreadable.
std::string ReadLocalText(const std::string& path, std::uint64_t cap) {
  // A missing file is the normal first-run case and is not logged; one that exists but cannot be
  // read gives a warning. Callers treat both alike.
  if (!engine::FileSystem::Exists(path)) return "";
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path, cap);
  if (!text.ok()) Log::Warning("the local version file cannot be read: " + text.error);
  return text.ok() ? text.value : "";
}

void LogRefused(const VersionFileText& parsed, const std::string& where) {
  for (const std::string& name : parsed.refused)
    Log::Error(where + " lists \"" + name + "\", which is not a safe content file name; ignored");
}

}  // namespace

void DownloadMgr::SetDownLoadInfo(const std::string& gf, const std::string& url,
                                  bool dontdownload) {
  m_DontDownLoad = dontdownload;
  // No slash is added between the two parts, so url has to end with its own: "base/" and "A/B"
  // give "base/A/B/".
  DownloadUrl = url + gf + "/";
}

void DownloadMgr::InitStreamingAssets(Action onInitComplete, CountAction onStartDownload,
                                      Action onitemLoadComplete, CountAction onStartDecompress,
                                      Action ondecompressing, Action onCheckVersionUpdateApp) {
  engine::Engine& engine = *engine::Engine::Current();
  LocaFilePath = engine.GetSystem<engine::Paths>()->dataDir();
  OnInitComplete = std::move(onInitComplete);
  OnStartDownLoad = std::move(onStartDownload);
  OnItemLoadComplete = std::move(onitemLoadComplete);
  OnStartDecompress = std::move(onStartDecompress);
  OnDecompressing = std::move(ondecompressing);
  OnCheckVersionUpdateApp = std::move(onCheckVersionUpdateApp);
  m_LocalVersionPath = LocaFilePath + "/" + m_VersionFileName;

  const std::string packagedAddress = PathUtil::GetDataFilePath(m_VersionFileName);
  engine::WebResponse packaged =
      engine::WebRequest::FetchNow(FetchSpec(packagedAddress, m_Limits.maxVersionFileBytes));
  if (!packaged.ok() || FirstLine(packaged.text()).empty()) {
    // An installation without its version file cannot tell what content it holds.
    engine::FatalError::Raise(engine, "the packaged content has no usable version file (" +
                                          packagedAddress + ": " +
                                          (packaged.ok() ? "empty" : packaged.error) + ")");
    // Neither the unpacking nor the server check follows, so OnInitComplete is not called after
    // this fault.
    return;
  }
  const int32_t packagedNumber = VersionNumber(FirstLine(packaged.text()));
  const std::string localText = ReadLocalText(m_LocalVersionPath, m_Limits.maxVersionFileBytes);
  // A local number above the packaged one is normal after a download, and unpacking then would put
  // older files over newer ones. With package 10, a local 12 or 10 goes straight to the server
  // check, while a local 9 or an empty file unpacks.
  if (!localText.empty() && VersionNumber(FirstLine(localText)) >= packagedNumber) {
    Log::Info("InitCheckVersion");
    InitCheckVersion();
    return;
  }
  Log::Info("Unpack the resources");
  m_StreamingAssetsPath = PathUtil::GetDataFilePath("");
  if (!m_StreamingAssetsPath.empty() && m_StreamingAssetsPath.back() == '/')
    m_StreamingAssetsPath.pop_back();
  Log::Info("read streamingasset");
  StartUnpack(packaged.text());
}

// The packaged text travels with the unpack step so that OnUnpackDone can write it unchanged as
// the local version file. Without a Global object a new one is created to carry the component.
void DownloadMgr::StartUnpack(const std::string& packagedText) {
  engine::Engine& engine = *engine::Engine::Current();
  Global* global = Global::Instance();
  engine::GameObject* host = global ? &global->gameObject() : engine.CreateObject("Unpack");
  host->AddComponent<StreamingAssetsUnpack>()->Begin(packagedText);
}

void DownloadMgr::OnUnpackDone(const std::string& packagedText, bool allCopied) {
  if (allCopied) {
    // Written last and atomically: it lists only files now in place.
    engine::FileStatus written = engine::FileSystem::WriteAtomic(m_LocalVersionPath, packagedText);
    if (!written.ok()) Log::Error("unpack error: " + written.error + "  " + m_LocalVersionPath);
  } else {
    // The old version file (if any) stays, so the next start unpacks again.
    Log::Warning("unpack incomplete: the local version file is kept for the next start");
  }
  // Runs after an incomplete unpack too; the server's list is then compared with whatever local
  // version file was there before.
  InitCheckVersion();
}

void DownloadMgr::InitCheckVersion() {
  Log::Info("Checking for version updates");
  AssetDownload* download = AssetDownload::Instance();
  download->InitServerVersion(DownloadUrl + m_VersionFileName,
                              [this](bool success, const std::string& version,
                                     const std::vector<DownloadDataEntity>& list) {
                                OnInitVersionCallBack(success, version, list);
                              });
}

void DownloadMgr::OnInitVersionCallBack(bool success, const std::string& version,
                                        const std::vector<DownloadDataEntity>& serverDownloadData) {
  // Tested only once the answer is in, so with downloads switched off the request is still made,
  // but its result is dropped and s_Version stays as it was.
  if (m_DontDownLoad) return InitComplete();
  if (!success) {
    Log::Info("没有加载到 远端版本文件");
    return InitComplete();
  }
  Log::Info("m_LocalVersionPath:  " + m_LocalVersionPath);
  m_ServerVersion = version;
  Global::s_Version = version;
  const std::string localText = ReadLocalText(m_LocalVersionPath, m_Limits.maxVersionFileBytes);
  m_NeedDownloadDataList.clear();
  if (localText.empty()) {
    // Both are emptied so that ModifyLocalData builds the list from nothing and, finding no local
    // version, writes the server's.
    m_LocalVersion.clear();
    m_LocalDataList.clear();
    for (const DownloadDataEntity& file : serverDownloadData)
      if (file.IsFristData) m_NeedDownloadDataList.push_back(file);
  } else {
    VersionFileText local = ParseVersionFile(localText);
    LogRefused(local, "the local version file");
    m_LocalVersion = local.version;
    Log::Info("localversion:  " + m_LocalVersion + "  serverversion: " + version);
    if (NeedsAppUpdate(m_LocalVersion, version)) {
      Log::Info("update  app");
      // Returns without InitComplete, which is what halts the boot here. The exchange empties the
      // member before the call, so the callback cannot fire twice.
      if (Action updateApp = std::exchange(OnCheckVersionUpdateApp, nullptr)) updateApp();
      return;
    }
    // Must be assigned before QueueDownloads, which compares the server's list with this member.
    m_LocalDataList = local.files;
    QueueDownloads(serverDownloadData);
  }
  if (m_NeedDownloadDataList.empty()) {
    Log::Info("Check version update completed, no new download");
    // The files already match and only the version differs, so rewriting the version file is
    // enough. Without a local file there is no list of files in place, and none is written.
    if (m_LocalVersion != version && !localText.empty()) SaveLocalVersion(version);
    return InitComplete();
  }
  Log::Info("Check version update completed, start download");
  // The total is reported before the first download begins, so the listener can turn each finished
  // file into a fraction.
  if (CountAction start = std::exchange(OnStartDownLoad, nullptr))
    start(static_cast<int32_t>(m_NeedDownloadDataList.size()));
  AssetDownload::Instance()->DownloadFiles(m_NeedDownloadDataList);
}

// Queues in two passes: initial-set files the local list lacks, then local files whose MD5 differs
// from the server's. Say the server lists a and b as initial and c as not, and the local list
// holds only b with an old MD5: a and b are queued, c is not. A file the server no longer lists is
// left alone and keeps its local entry.
void DownloadMgr::QueueDownloads(const std::vector<DownloadDataEntity>& server) {
  std::map<std::string, std::string> serverMd5;  // a later line wins
  for (const DownloadDataEntity& file : server) serverMd5[file.FullName] = file.MD5;
  std::map<std::string, std::string> localMd5;
  for (const DownloadDataEntity& file : m_LocalDataList) localMd5[file.FullName] = file.MD5;
  for (const DownloadDataEntity& file : server)
    if (file.IsFristData && !localMd5.count(file.FullName)) m_NeedDownloadDataList.push_back(file);
  for (const DownloadDataEntity& local : m_LocalDataList) {
    auto known = serverMd5.find(local.FullName);
    if (known == serverMd5.end() || known->second == local.MD5) continue;
    // The later line of a name listed twice is the one compared, so it is the one fetched and
    // checked against.
    auto last = std::find_if(server.rbegin(), server.rend(), [&](const DownloadDataEntity& file) {
      return file.FullName == local.FullName;
    });
    m_NeedDownloadDataList.push_back(*last);
  }
}

void DownloadMgr::ModifyLocalData(const DownloadDataEntity& file) {
  // Names are matched without regard to ASCII case. The loop does not stop at the first match: if
  // a name is listed twice, both entries need the new MD5, or QueueDownloads would compare the
  // stale later one on the next start.
  const std::string wanted = Lower(file.FullName);
  bool found = false;
  for (DownloadDataEntity& entry : m_LocalDataList) {
    if (Lower(entry.FullName) != wanted) continue;
    entry.MD5 = file.MD5;
    entry.Size = file.Size;
    entry.IsFristData = file.IsFristData;
    found = true;
  }
  if (!found) m_LocalDataList.push_back(file);
  // Until every queued file is in, the local version stays: what is listed is what is in place.
  SaveLocalVersion(m_LocalVersion.empty() ? m_ServerVersion : m_LocalVersion);
  if (OnItemLoadComplete) OnItemLoadComplete();
}

void DownloadMgr::SaveLocalVersion(const std::string& version) {
  engine::FileStatus written = engine::FileSystem::WriteAtomic(
      m_LocalVersionPath, FormatVersionFile(version, m_LocalDataList));
  // A failed write is only logged and the update goes on; m_LocalDataList keeps the entry, so the
  // next save includes it.
  if (!written.ok()) Log::Error("the local version file cannot be written: " + written.error);
}

void DownloadMgr::OnDownloadOver(bool allArrived) {
  // The server's version is taken only here, after a full run. Otherwise the file keeps what
  // ModifyLocalData last saved.
  if (allArrived) {
    SaveLocalVersion(m_ServerVersion);
    Log::Info("update completed");
  } else {
    Log::Warning("update completed; files that failed are fetched again on the next start");
  }
  // Reached in both cases, so a file that failed does not hold up the boot.
  InitComplete();
}

void DownloadMgr::InitComplete() {
  // The callback is moved out and the members are cleared before it runs, so a second call does
  // nothing and callbacks set from inside it are not wiped afterwards. The explicit nullptr is
  // needed because a moved-from std::function is not guaranteed to be empty.
  Action complete = std::move(OnInitComplete);
  OnInitComplete = nullptr;
  OnStartDecompress = nullptr;
  OnDecompressing = nullptr;
  OnStartDownLoad = nullptr;
  OnItemLoadComplete = nullptr;
  OnCheckVersionUpdateApp = nullptr;
  if (complete) complete();
}

}  // namespace lumatoy
