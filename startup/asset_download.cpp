/*
 * Runs the content download as a small state machine driven by Update. InitServerVersion arms a
 * countdown, FetchVersion sends the request, and OnVersionFetched reports the parsed list through
 * the callback. DownloadFiles then spreads the files over the workers, and from then on
 * CheckDownloadOver adds up their counters each frame until DownloadMgr can be told the result.
 */
#include "startup/asset_download.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "startup/asset_download_routine.h"
#include "startup/download_mgr.h"
#include "startup/web_of.h"

namespace lumatoy {

void AssetDownload::InitServerVersion(const std::string& url, VersionCallback onInitVersion) {
  m_VersionUrl = url;
  m_OnInitVersion = std::move(onInitVersion);
  m_FramesUntilFetch = 1;  // one frame passes before the fetch
}

void AssetDownload::Update() {
  // With the counter at 1, the first Update lowers it to 0, the second fetches and leaves -1,
  // which keeps this branch idle until InitServerVersion arms it again.
  if (m_FramesUntilFetch >= 0 && m_FramesUntilFetch-- == 0) FetchVersion();
  if (TotalCount > 0 && !m_IsDownloadOver) CheckDownloadOver();
}

void AssetDownload::FetchVersion() {
  const DownloadLimits& limits = DownloadMgr::Instance().limits();
  engine::WebRequestSpec spec = FetchSpec(m_VersionUrl, limits.maxVersionFileBytes,
                                          limits.connectSeconds, limits.versionSeconds);
  m_VersionFetch =
      WebOf(engine()).Send(std::move(spec), [this](const engine::WebResponse& response) {
        // Cleared first, so BeforOnDestroy does not cancel a request that has already answered.
        m_VersionFetch.reset();
        OnVersionFetched(response);
      });
}

void AssetDownload::OnVersionFetched(const engine::WebResponse& response) {
  // Emptied before it runs, so the callback fires once per fetch and may itself call
  // InitServerVersion without its new callback being lost.
  VersionCallback callback = std::exchange(m_OnInitVersion, nullptr);
  if (!response.ok()) {
    engine::Log::Warning(m_VersionUrl + "  " + response.error);
    if (callback) callback(false, "", {});
    return;
  }
  VersionFileText parsed = ParseVersionFile(response.text());
  for (const std::string& name : parsed.refused)
    engine::Log::Error("the server's version file lists \"" + name +
                       "\", which is not a safe content file name; ignored");
  if (parsed.version.empty()) {
    engine::Log::Warning(m_VersionUrl + "  the version file has no version line");
    if (callback) callback(false, "", {});
    return;
  }
  if (callback) callback(true, parsed.version, parsed.files);
}

void AssetDownload::DownloadFiles(const std::vector<DownloadDataEntity>& files) {
  // Workers are created only up to the configured number, so a later call reuses those already
  // there.
  while (m_Routines.size() < static_cast<size_t>(DownloadMgr::DownloadRoutineNum))
    m_Routines.push_back(gameObject().AddComponent<AssetDownloadRoutine>());
  UpdateProgress& progress = DownloadMgr::Instance().m_Progress;
  progress = {UpdateProgress::Step::Download, 0, 0, 0, 0};
  for (const DownloadDataEntity& file : files) {
    // With 3 workers, five files go to workers 0, 1, 2, 0, 1; the index is kept, so a later call
    // continues with worker 2.
    m_RoutineIndex %= static_cast<int>(m_Routines.size());
    m_Routines[m_RoutineIndex]->AddToQueue(file);
    ++m_RoutineIndex;
    ++TotalCount;
    TotalSize += file.Size;
  }
  progress.filesDue = TotalCount;
  progress.bytesDue = TotalSize;
  for (AssetDownloadRoutine* routine : m_Routines) routine->StartDownload();
}

void AssetDownload::CheckDownloadOver() {
  int32_t handled = 0;
  int64_t bytes = 0;
  bool queuesEmpty = true, allArrived = true;
  for (AssetDownloadRoutine* routine : m_Routines) {
    handled += routine->CompleteCount + routine->FailedCount;
    // Finished files count in full, and the file in flight with its estimated share.
    bytes += routine->m_DownloadSize + routine->m_CurrentDownloadSize;
    queuesEmpty = queuesEmpty && routine->m_List.empty();
    allArrived = allArrived && routine->FailedCount == 0;
  }
  UpdateProgress& progress = DownloadMgr::Instance().m_Progress;
  progress.filesDone = handled;
  progress.bytesDone = bytes;
  // Failed files count as handled: with 5 queued, 4 complete and 1 failed ends the download, with
  // allArrived false.
  if (!queuesEmpty || std::max(handled, 1) != TotalCount) return;
  m_IsDownloadOver = true;
  DownloadMgr::Instance().OnDownloadOver(allArrived);
}

void AssetDownload::BeforOnDestroy() {
  if (!m_VersionFetch) return;
  // The request's callback captures this component, so it must not fire after the component is
  // gone.
  if (auto* web = engine().GetSystem<engine::WebRequest>()) web->Cancel(*m_VersionFetch);
}

}  // namespace lumatoy
