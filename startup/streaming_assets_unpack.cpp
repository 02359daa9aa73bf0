/*
 * Copies the packaged files one by one through a loop spread over frames: Update starts a fetch,
 * its callback writes the file and sets m_StartNext, and the next Update moves on. A failed file
 * is logged and remembered in m_AllCopied, but the run continues to the end of the list.
 * DownloadMgr's progress record is updated along the way, and Finish passes it the result.
 */
#include "startup/streaming_assets_unpack.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "startup/download_mgr.h"
#include "startup/web_of.h"

namespace lumatoy {

void StreamingAssetsUnpack::Begin(const std::string& packagedText) {
  m_Text = packagedText;
  VersionFileText parsed = ParseVersionFile(packagedText);
  for (const std::string& name : parsed.refused)
    engine::Log::Error("the packaged version file lists \"" + name + "\", not a safe file name");
  m_Files = std::move(parsed.files);
  DownloadMgr& mgr = DownloadMgr::Instance();
  UpdateProgress& progress = mgr.m_Progress;
  // Only accepted files are counted, so the refused names do not hold the bar short of its end.
  progress = {UpdateProgress::Step::Unpack, 0, static_cast<int32_t>(m_Files.size()), 0, 0};
  for (const DownloadDataEntity& file : m_Files) progress.bytesDue += file.Size;
  // Taken out of the manager before the call, so the start callback fires once.
  if (auto start = std::exchange(mgr.OnStartDecompress, nullptr))
    start(static_cast<int32_t>(m_Files.size()));
  // An empty list also goes through here: the next Update finds nothing to fetch and finishes at
  // once.
  m_StartNext = true;
}

void StreamingAssetsUnpack::Update() {
  if (!m_StartNext) return;
  m_StartNext = false;
  StartNext();
}

void StreamingAssetsUnpack::StartNext() {
  if (m_Next >= m_Files.size()) return Finish();
  DownloadMgr& mgr = DownloadMgr::Instance();
  engine::WebRequestSpec spec =
      FetchSpec(mgr.m_StreamingAssetsPath + "/" + m_Files[m_Next].FullName,
                mgr.limits().maxPackagedFileBytes);
  m_Fetch = WebOf(engine()).Send(std::move(spec), [this](const engine::WebResponse& response) {
    // The request is over, so its id is dropped first and OnDestroy has nothing left to cancel.
    m_Fetch.reset();
    OnFetched(response);
  });
}

void StreamingAssetsUnpack::OnFetched(const engine::WebResponse& response) {
  DownloadMgr& mgr = DownloadMgr::Instance();
  // The index moves on whether or not the copy succeeds, so one bad file cannot hold up the run.
  const DownloadDataEntity& file = m_Files[m_Next++];
  const std::string source = mgr.m_StreamingAssetsPath + "/" + file.FullName;
  const std::string target = mgr.LocaFilePath + "/" + file.FullName;
  std::string error = response.error;
  if (error.empty()) {
    // Listed names may contain folders, which must exist before the file can be written.
    engine::FileSystem::MakeDirs(engine::FileSystem::ParentOf(target));
    error = engine::FileSystem::WriteAtomic(target, response.bytes).error;
  }
  if (!error.empty()) {
    engine::Log::Error("unpack error: " + error + "  " + source);
    m_AllCopied = false;
  }
  // Failed files count as well, so the progress still reaches files due and bytes due.
  ++mgr.m_Progress.filesDone;
  mgr.m_Progress.bytesDone += file.Size;
  if (mgr.OnDecompressing) mgr.OnDecompressing();
  m_StartNext = true;  // the next file starts on the next frame
}

void StreamingAssetsUnpack::Finish() {
  // Both results are taken into locals before the component is destroyed, so the hand-over does
  // not read its members afterwards.
  const std::string text = std::move(m_Text);
  const bool allCopied = m_AllCopied;
  engine().Destroy(this);
  DownloadMgr::Instance().OnUnpackDone(text, allCopied);
}

void StreamingAssetsUnpack::OnDestroy() {
  if (!m_Fetch) return;
  // The pending callback captures this component and must not run once it is gone.
  if (auto* web = engine().GetSystem<engine::WebRequest>()) web->Cancel(*m_Fetch);
}

}  // namespace lumatoy
