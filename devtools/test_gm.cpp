/*
 * Fills the developer console with a level-jump field and a button that opens a second column,
 * which holds the advertisement commands. The column has to exist before its four rows, because
 * they take it as their parent.
 */
#include "devtools/test_gm.h"

#include "engine/core/engine.h"
#include "level/game_mgr.h"
#include "sdk/sdk_mgr.h"

namespace lumatoy {

void TestGM::OnStart() {
  m_OtherGroup = CreateGroup();
  CreateInputButton("开启关卡", 80, [](int level) { GameMgr::Instance()->SetLevels(level); });
  CreateButton("其他类", [this] { ShowGroup(m_OtherGroup.Get()); });
  engine::GameObject* other = m_OtherGroup.Get();
  CreateGeneralButton(
      "插页", [] { SDKMgr::ShowInterstitialAd(); }, other);
  CreateGeneralButton(
      "激励", [] { SDKMgr::ShowRewardedAd({}, false); }, other);
  CreateGeneralButton(
      "横幅广告", [] { SDKMgr::ShowBannerAd(); }, other);
  CreateGeneralButton(
      "关闭横幅", [] { SDKMgr::CloseBannerAd(); }, other);
  ShowOrHide(0);
  // Set after ShowOrHide, so 0.5 is the opacity the console is left with.
  if (m_CanvasGroup) m_CanvasGroup->SetAlpha(0.5f);
}

void StartGMConsole(engine::Engine& engine) {
  if (engine.FindObjectOfType<TestGM>()) return;  // one console
  engine.CreateObject("TestGM")->AddComponent<TestGM>();
}

}  // namespace lumatoy
