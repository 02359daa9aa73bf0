#pragma once
// The hints of the current level. Each hint costs one "Light" bulb (a new player holds 3);
// with no bulbs left a rewarded advertisement unlocks the next one, and when the level has no
// further hint a rewarded advertisement skips the level. Pauses the game while open, except on
// level 45 whose trick needs it running.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/ad_callbacks.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class TextLanguage;

class HintPanel : public UIPanelBase {
  LUMATOY_COMPONENT(HintPanel)

 public:
  static constexpr const char* UIName = "HintPanel";
  static constexpr int kRunningLevel = 45;
  /// Interface texts: no advertisement could be shown; the advertisement ended without reward.
  static constexpr int kNoAdText = 701, kNoRewardText = 702;

  std::string UIPanelName() const override { return UIName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;
  void Show() override;
  void Close() override;
  void RegisterEvent() override;
  void RemoveEvent() override;

  void OnClickClose(engine::Transform& t);
  void OnClickHint(engine::Transform& t);
  void OnClickAD(engine::Transform& t);
  void OnClickJump(engine::Transform& t);
  void OnClickLeft(engine::Transform& t);
  void OnClickRight(engine::Transform& t);
  /// Outcome of the advertisement for a hint; acts only on a closed advertisement with reward.
  void OnRewardCallBack(RewardAdCallBack callback, bool reward);
  /// Outcome of the advertisement for skipping the level; as OnRewardCallBack.
  void OnJumpCallBack(RewardAdCallBack callback, bool reward);

  engine::Ref<engine::Button> btn_Close;
  engine::Ref<engine::Button> btn_Hint;
  engine::Ref<engine::Button> btn_AD;
  engine::Ref<engine::Button> btn_Jump;
  engine::Ref<engine::Button> btn_Left;
  engine::Ref<engine::Button> btn_Right;
  engine::Ref<engine::GameObject> adloading;
  engine::Ref<TextLanguage> txtTittle;
  engine::Ref<TextLanguage> txtDesc;
  engine::Ref<engine::Text> txtLightNum;
  /// The full-screen background that keeps touches off the level while the panel is open.
  engine::Ref<engine::Image> bg;
  int m_HintNum = 0;
  int m_CurLevel = 0;
  int m_GameType = 0;
  int m_LineHint = 0;

 private:
  bool DrawLineMode() const;
  void SyncLevel();
  void ShowDescription();
  void PulseBulbs();
  /// A rewarded advertisement that gave nothing says so in the description, so the press
  /// always ends in something the player can see.
  void ShowAdFailure(RewardAdCallBack callback, bool reward);
  /// Leaves the panel through the panel manager so its listeners go with it.
  void HideThroughManager();
};

}  // namespace lumatoy
