/*
 * Works through one queue of files, driven by Update. StartFile takes the front entry and Fetch
 * requests it; OnFetched then checks, stores and records it, or Failed schedules another try. Both
 * outcomes end in Finished, which removes the entry and raises IsStartDownload for the next one.
 * AssetDownload reads the public counters and the queue to learn the progress and the end.
 */
#include "startup/asset_download_routine.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "foundation/util/util_tools.h"
#include "startup/download_mgr.h"
#include "startup/web_of.h"

namespace lumatoy {
namespace {

// Compares hex digests without regard to case, so "AB12" equals "ab12". The casts are needed
// because toupper is undefined for negative char values.
bool SameDigest(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

void AssetDownloadRoutine::AddToQueue(const DownloadDataEntity& file) {
  m_List.push_back(file);
  ++NeedDownloadCount;
}

void AssetDownloadRoutine::StartDownload() {
  IsStartDownload = true;
  NeedDownloadCount = static_cast<int32_t>(m_List.size());
}

void AssetDownloadRoutine::Update() {
  // A negative m_RetryWait means no retry is pending; Fetch sets it back to -1, so one wait leads
  // to one request.
  if (m_RetryWait >= 0) {
    m_RetryWait -= engine().time().unscaledDeltaTime();
    if (m_RetryWait < 0) Fetch();
  }
  if (m_Fetch) {
    const float share = WebOf(engine()).Progress(*m_Fetch);
    // An estimate for the progress display: a share of 0.5 of a 3000-byte file gives 1500.
    m_CurrentDownloadSize = static_cast<int64_t>(share * m_CurrentDownloadData.Size);
  }
  if (!IsStartDownload) return;
  IsStartDownload = false;
  StartFile();
}

void AssetDownloadRoutine::StartFile() {
  NeedDownloadCount = static_cast<int32_t>(m_List.size());
  if (NeedDownloadCount == 0) return;
  m_CurrentDownloadData = m_List.front();
  // Tries are counted per file, so one file's failures do not use up the next one's attempts.
  m_Attempt = 0;
  const DownloadMgr& mgr = DownloadMgr::Instance();
  if (m_CurrentDownloadData.FullName.find('/') != std::string::npos)
    engine::FileSystem::MakeDirs(
        engine::FileSystem::ParentOf(mgr.LocaFilePath + "/" + m_CurrentDownloadData.FullName));
  Fetch();
}

void AssetDownloadRoutine::Fetch() {
  const DownloadLimits& limits = DownloadMgr::Instance().limits();
  // The time limit grows with the file: 5242880 bytes give 5.0, so the request gets fileSeconds
  // plus five times secondsPerMiB.
  const double mib = static_cast<double>(m_CurrentDownloadData.Size) / (1 << 20);
  // A reply longer than the listed file is wrong anyway; it is refused early.
  engine::WebRequestSpec spec =
      FetchSpec(DownloadMgr::DownloadUrl + "/" + m_CurrentDownloadData.FullName,
                static_cast<std::uint64_t>(std::max(m_CurrentDownloadData.Size, 1)),
                limits.connectSeconds, limits.fileSeconds + limits.secondsPerMiB * mib);
  m_RetryWait = -1;
  ++m_Attempt;
  m_Fetch = WebOf(engine()).Send(std::move(spec), [this](const engine::WebResponse& response) {
    // Cleared before the result is handled, so Update stops asking for the progress of a finished
    // request.
    m_Fetch.reset();
    OnFetched(response);
  });
}

std::string AssetDownloadRoutine::Check(const engine::WebResponse& response) const {
  if (!response.ok()) return response.error;
  const DownloadDataEntity& file = m_CurrentDownloadData;
  if (response.bytes.size() != static_cast<size_t>(std::max(file.Size, 0)))
    return "got " + std::to_string(response.bytes.size()) + " bytes, the version file lists " +
           std::to_string(file.Size);
  if (!SameDigest(UtilTools::Md5Bytes(response.bytes), file.MD5))
    return "the MD5 does not match the version file";
  return "";
}

std::string AssetDownloadRoutine::Store(const engine::Bytes& bytes) const {
  const std::string target =
      DownloadMgr::Instance().LocaFilePath + "/" + m_CurrentDownloadData.FullName;
  // The bytes go to a separate name first, so a failed write leaves the old file at the target
  // untouched.
  const std::string temporary = target + kDownloadSuffix;
  if (engine::FileStatus written = engine::FileSystem::WriteAtomic(temporary, bytes); !written.ok())
    return written.error;
  if (engine::FileStatus moved = engine::FileSystem::Rename(temporary, target); !moved.ok()) {
    engine::FileSystem::Remove(temporary);
    return moved.error;
  }
  return "";
}

void AssetDownloadRoutine::OnFetched(const engine::WebResponse& response) {
  // The estimate is dropped before the full size is added below; otherwise the file's bytes would
  // count twice.
  m_CurrentDownloadSize = 0;
  std::string error = Check(response);
  if (error.empty()) error = Store(response.bytes);
  if (!error.empty()) return Failed(error);
  m_DownloadSize += m_CurrentDownloadData.Size;
  // Reached only once the file is in place, so a file that failed its check or its move is not
  // reported as updated.
  DownloadMgr::Instance().ModifyLocalData(m_CurrentDownloadData);
  ++CompleteCount;
  Finished();
}

void AssetDownloadRoutine::Failed(const std::string& error) {
  const DownloadLimits& limits = DownloadMgr::Instance().limits();
  engine::Log::Warning(DownloadMgr::DownloadUrl + "/" + m_CurrentDownloadData.FullName + ": " +
                       error);
  if (m_Attempt < limits.attempts) {
    // The wait doubles with each try: firstRetryWait times 1, 2, 4 after tries 1, 2, 3. Capping
    // the shift at 16 keeps it from overflowing with a large attempt limit.
    m_RetryWait = limits.firstRetryWait * static_cast<float>(1 << std::min(m_Attempt - 1, 16));
    return;
  }
  engine::Log::Warning(m_CurrentDownloadData.FullName + " is left for the next start");
  ++FailedCount;
  Finished();
}

void AssetDownloadRoutine::Finished() {
  // The entry leaves the queue after a final failure too, so one bad file cannot hold up those
  // behind it.
  m_List.pop_front();
  NeedDownloadCount = static_cast<int32_t>(m_List.size());
  if (!m_List.empty()) IsStartDownload = true;  // the next file starts on the next frame
}

void AssetDownloadRoutine::OnDestroy() {
  if (!m_Fetch) return;
  // The pending callback captures this worker and must not run after it is destroyed.
  if (auto* web = engine().GetSystem<engine::WebRequest>()) web->Cancel(*m_Fetch);
}

}  // namespace lumatoy
