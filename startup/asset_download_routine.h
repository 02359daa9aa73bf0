#pragma once
// One download worker: fetches the files of its queue one at a time, in queue order. A file is
// written under a temporary name and moved into place only when its size and MD5 match the
// server's version file; a file that fails is tried again after a growing wait and, after the
// last try, left for the next start (its old copy stays, so the next check queues it again).

#include <cstdint>
#include <deque>
#include <optional>

#include "engine/core/component.h"
#include "engine/platform/web_request.h"
#include "startup/version_file.h"

namespace lumatoy {

class AssetDownloadRoutine : public engine::Component {
  LUMATOY_COMPONENT(AssetDownloadRoutine)

 public:
  void AddToQueue(const DownloadDataEntity& file);
  /// Starts the queue on the next frame.
  void StartDownload();

  void Update() override;
  void OnDestroy() override;

  std::deque<DownloadDataEntity> m_List;
  DownloadDataEntity m_CurrentDownloadData;
  int32_t NeedDownloadCount = 0;
  int32_t CompleteCount = 0;
  /// Files left for the next start after their last try.
  int32_t FailedCount = 0;
  int64_t m_DownloadSize = 0;
  int64_t m_CurrentDownloadSize = 0;
  bool IsStartDownload = false;

 private:
  void StartFile();
  void Fetch();
  void OnFetched(const engine::WebResponse& response);
  /// Empty when `response` carries exactly the listed file, else what is wrong with it.
  std::string Check(const engine::WebResponse& response) const;
  /// Writes the checked bytes next to the target, then moves them into place.
  std::string Store(const engine::Bytes& bytes) const;
  void Failed(const std::string& error);
  void Finished();

  std::optional<engine::WebRequest::Id> m_Fetch;
  int m_Attempt = 0;
  float m_RetryWait = -1;
};

}  // namespace lumatoy
