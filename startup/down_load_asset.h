#pragma once
// The content step of the boot: once its object is shown, sends start report 2, runs the
// content update (or skips it in the package and authoring modes) and, when the content is
// ready, hands over to the login one frame later through LoadDll. An application update
// required by the server ends the boot here ("ShowUpdateApp").

#include <cstdint>
#include <functional>

#include "engine/core/component.h"

namespace lumatoy {

class DownLoadAsset : public engine::Component {
  LUMATOY_COMPONENT(DownLoadAsset)

 public:
  void Reflect(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;

  bool m_AssetInited = false;
  int32_t m_DownloadCount = 0;
  int32_t m_DownCompleted = 0;
  int32_t m_DecompressCount = 0;
  int32_t m_DecompressCompleted = 0;
  float m_TargetLoading = 0;
  /// Run from the packaged content, without unpacking or downloading.
  bool m_UsePackage = false;
  /// Content from the authoring environment (desktop only).
  bool EditorModel = false;
  /// What starts the login (the boot scene sets it).
  std::function<void()> m_StartLoginGame;

 private:
  void RunContentStep();
  void StartContentUpdate();
  void HandOver();
  void OnInitComplete();
  void OnStartDownload(int32_t count);
  void OnItemLoadComplete();
  void OnStartDecompress(int32_t count);
  void OnDecompressing();
  void OnCheckVersionUpdateApp();
};

}  // namespace lumatoy
