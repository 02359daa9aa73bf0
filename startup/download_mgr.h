#pragma once
// The content update: makes the writable data folder hold a current copy of the loadable
// content. On the first run, or when the package brings a newer content version, the packaged
// files are unpacked (copied) into the data folder; then the server's version file is fetched
// and every file whose checksum changed, and every missing file of the initial set, is
// downloaded over it. Progress and completion are reported through the callbacks.
//
// The local version file only ever lists files that are in place with the listed checksum: it
// is written last when unpacking, rewritten (atomically) after each verified download, and takes
// the server's version only once every queued file arrived. An update cut off halfway is picked
// up on the next start; a file that keeps failing is left for the next start.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "startup/download_limits.h"
#include "startup/update_progress.h"
#include "startup/version_file.h"

namespace lumatoy {

class DownloadMgr : public Singleton<DownloadMgr> {
 public:
  using Action = std::function<void()>;
  using CountAction = std::function<void(int32_t)>;

  static constexpr int DownloadRoutineNum = 1;
  static constexpr const char* m_VersionFileName = kVersionFileName;
  /// The server base + content folder name + "/".
  inline static std::string DownloadUrl;

  void SetDownLoadInfo(const std::string& gf, const std::string& url, bool dontdownload);
  /// Runs the whole update (see the file comment) and reports through the callbacks.
  void InitStreamingAssets(Action onInitComplete, CountAction onStartDownload,
                           Action onitemLoadComplete, CountAction onStartDecompress,
                           Action ondecompressing, Action onCheckVersionUpdateApp);
  /// Calls OnInitComplete once if set, then clears every callback.
  void InitComplete();

  /// The server check, after unpacking or when the local copy is current.
  void InitCheckVersion();
  void OnInitVersionCallBack(bool success, const std::string& version,
                             const std::vector<DownloadDataEntity>& serverDownloadData);
  /// Records a verified download in the local list and rewrites the local version file.
  void ModifyLocalData(const DownloadDataEntity& file);
  /// Every queued file was handled; `allArrived` says none was left for the next start.
  void OnDownloadOver(bool allArrived);

  /// Time limits and retries (tests shorten them).
  void SetLimits(const DownloadLimits& limits) { m_Limits = limits; }
  const DownloadLimits& limits() const { return m_Limits; }

  bool m_DontDownLoad = false;
  std::string LocaFilePath;
  std::string m_LocalVersionPath;
  std::string m_ServerVersion;
  std::string m_StreamingAssetsPath;
  std::vector<DownloadDataEntity> m_NeedDownloadDataList;
  std::vector<DownloadDataEntity> m_LocalDataList;

  Action OnInitComplete;
  CountAction OnStartDecompress;
  Action OnDecompressing;
  CountAction OnStartDownLoad;
  Action OnItemLoadComplete;
  Action OnCheckVersionUpdateApp;
  /// Files and bytes of the step running now (the loading screen reads it).
  UpdateProgress m_Progress;

 private:
  friend class StreamingAssetsUnpack;
  void StartUnpack(const std::string& packagedText);
  void OnUnpackDone(const std::string& packagedText, bool allCopied);
  void QueueDownloads(const std::vector<DownloadDataEntity>& server);
  void SaveLocalVersion(const std::string& version);

  DownloadLimits m_Limits;
  std::string m_LocalVersion;
};

}  // namespace lumatoy
