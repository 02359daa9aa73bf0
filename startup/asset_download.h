#pragma once
// The download side of the content update: fetches the server's version file, then hands the
// queued files to its download workers (AssetDownloadRoutine, on the same object) and completes
// the update once every queued file has arrived or been left for the next start.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/web_request.h"
#include "foundation/singleton_mono.h"
#include "startup/version_file.h"

namespace lumatoy {

class AssetDownloadRoutine;

class AssetDownload : public SingletonMono<AssetDownload> {
  LUMATOY_COMPONENT(AssetDownload)

 public:
  using VersionCallback = std::function<void(bool success, const std::string& version,
                                             const std::vector<DownloadDataEntity>& list)>;

  /// Fetches `url` on the frame after next and calls `onInitVersion` once with the outcome.
  void InitServerVersion(const std::string& url, VersionCallback onInitVersion);
  /// Queues `files` on the workers in rotation and starts them.
  void DownloadFiles(const std::vector<DownloadDataEntity>& files);

  void Update() override;
  void BeforOnDestroy() override;

  std::string m_VersionUrl;
  VersionCallback m_OnInitVersion;
  std::vector<AssetDownloadRoutine*> m_Routines;
  int m_RoutineIndex = 0;
  bool m_IsDownloadOver = false;
  int64_t TotalSize = 0;
  int32_t TotalCount = 0;

 private:
  void FetchVersion();
  void OnVersionFetched(const engine::WebResponse& response);
  void CheckDownloadOver();

  int m_FramesUntilFetch = -1;
  std::optional<engine::WebRequest::Id> m_VersionFetch;
};

}  // namespace lumatoy
