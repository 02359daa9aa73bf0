/*
 * Runs the content step of the boot along one of three routes. Authoring and package mode only
 * raise m_AssetInited, and Update then hands over; the full update goes through DownloadMgr, whose
 * completion callback hands over directly. In between, the other callbacks keep the counts and
 * pass the progress fraction to the loading screen through UIDispatcher. m_StartLoginGame has to
 * be set before the handover, which either calls it or passes it to a LoadDll component.
 */
#include "startup/down_load_asset.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/global.h"
#include "foundation/ui_dispatcher.h"
#include "startup/asset_mgr.h"
#include "startup/download_mgr.h"
#include "startup/load_dll.h"
#include "startup/start_report.h"

namespace lumatoy {
namespace {
constexpr const char* kContentFolder = "Android/StreamingAssets";
}

void DownLoadAsset::Reflect(engine::FieldVisitor& visitor) {
  visitor.Field("m_UsePackage", m_UsePackage);
  visitor.Field("EditorModel", EditorModel);
}

void DownLoadAsset::Start() {
#if defined(__ANDROID__) || defined(LUMATOY_IOS)
  // Overrides the reflected value before RunContentStep reads it, so an authoring flag left set in
  // a scene has no effect on a device.
  EditorModel = false;
#endif
  RunContentStep();
}

void DownLoadAsset::RunContentStep() {
  SendStartReport(engine(), 2);
  AssetMgr::EditorModel = EditorModel;
  // Tested before m_UsePackage, so authoring mode wins when both flags are set.
  if (EditorModel) {
    m_AssetInited = true;
    return;
  }
  if (m_UsePackage) {
    AssetMgr::UsePackage = true;
    m_AssetInited = true;
    return;
  }
  AssetMgr::UsePackage = false;
  StartContentUpdate();
}

void DownLoadAsset::StartContentUpdate() {
  Global* global = Global::Instance();
  DownloadMgr& mgr = DownloadMgr::Instance();
  mgr.SetDownLoadInfo(kContentFolder, Global::ServerIP(), global && global->DontDownLoad);
  // The lambdas hold a bare this, so the component must stay alive while DownloadMgr keeps them.
  // Several parameters share a type, so a swapped pair could still compile.
  mgr.InitStreamingAssets([this] { OnInitComplete(); }, [this](int32_t n) { OnStartDownload(n); },
                          [this] { OnItemLoadComplete(); },
                          [this](int32_t n) { OnStartDecompress(n); },
                          [this] { OnDecompressing(); }, [this] { OnCheckVersionUpdateApp(); });
}

void DownLoadAsset::Update() {
  if (!m_AssetInited) return;
  // Cleared before the handover so it happens once; left set, each further frame would start the
  // login again or add another LoadDll.
  m_AssetInited = false;
  HandOver();
}

void DownLoadAsset::HandOver() {
  if (EditorModel) {
    if (m_StartLoginGame) m_StartLoginGame();
    return;
  }
  gameObject().AddComponent<LoadDll>()->m_LoadDllComplete = m_StartLoginGame;
}

void DownLoadAsset::OnInitComplete() {
  engine::Log::Info("init complete");
  // Handed over at once rather than on this object's next Update, so the login comes exactly
  // one frame after this callback wherever in the frame the update finished.
  m_AssetInited = false;
  HandOver();
}

void DownLoadAsset::OnStartDownload(int32_t count) {
  m_DownloadCount = count;
  m_TargetLoading = 0;
  engine::Log::Info("开始下载" + std::to_string(count));
  UIDispatcher::Instance().Dispatch(UIDispatcher::EnterDownLoad);
}

void DownLoadAsset::OnItemLoadComplete() {
  ++m_DownCompleted;
  // The cast avoids integer division: 3 of 8 files gives 0.375, not 0. A count of zero gives a
  // full bar instead of dividing by zero.
  m_TargetLoading = m_DownloadCount > 0 ? static_cast<float>(m_DownCompleted) / m_DownloadCount : 1;
  UIDispatcher::Instance().Dispatch(UIDispatcher::UpdateProcess, m_TargetLoading);
}

void DownLoadAsset::OnStartDecompress(int32_t count) {
  m_DecompressCount = count;
  m_TargetLoading = 0;
  engine::Log::Info("开始解压");
  UIDispatcher::Instance().Dispatch(UIDispatcher::EnterDecompress);
}

void DownLoadAsset::OnDecompressing() {
  ++m_DecompressCompleted;
  m_TargetLoading =
      m_DecompressCount > 0 ? static_cast<float>(m_DecompressCompleted) / m_DecompressCount : 1;
  UIDispatcher::Instance().Dispatch(UIDispatcher::UpdateProcess, m_TargetLoading);
}

// Does not hand over: DownloadMgr returns without completing on this path and m_AssetInited stays
// false, so Update never starts the login.
void DownLoadAsset::OnCheckVersionUpdateApp() {
  UIDispatcher::Instance().Dispatch(UIDispatcher::ShowUpdateApp);
}

}  // namespace lumatoy
