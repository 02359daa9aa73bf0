#pragma once
// The overlay of the trick-level mode: level caption, reset, pause and hint buttons, the
// on-screen hero controls, the hero itself and the markers of its start points. Refreshes on
// every level entry ("GotoLevel") and creates the hero on "CreatePlayer".
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class TextLanguage;

class GamePanel : public UIPanelBase {
  LUMATOY_COMPONENT(GamePanel)

 public:
  static constexpr const char* UIName = "GamePanel";

  std::string UIPanelName() const override { return UIName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;
  void Show() override;
  void Close() override;
  void RegisterEvent() override;
  void RemoveEvent() override;
  void Update() override;

  void OnClickReset(engine::Transform& t);
  void OnClickStop(engine::Transform& t);
  void OnClcikHint(engine::Transform& t);
  void CreatePlayer();
  void EatHint();

  /// "level1" for levels 1-10, 21-30, ...; "level2" for 11-20, 31-40, ...
  static const char* LevelMusic(int level);

  engine::Ref<engine::Button> btn_Hint;
  engine::Ref<engine::Button> btn_Reset;
  engine::Ref<engine::Button> btn_Stop;
  engine::Ref<engine::GameObject> firstpath;
  engine::Ref<engine::GameObject> secendpath;
  engine::Ref<engine::GameObject> thirdpath;
  engine::Ref<engine::GameObject> hintTips;
  int m_CurLevel = 0;
  engine::Ref<engine::GameObject> p;
  float m_HintTipTime = 0;
  float m_TouchTime = 0;
  bool m_ShowHint = true;
  engine::Vec3 pos{};
  engine::Vec3 stoppos{};
  engine::Ref<TextLanguage> txt_Level;

 private:
  void ShowLevelParts(bool shown);
  /// The start marker of a level: secendpath on 28 and 29, thirdpath on 74, else firstpath.
  engine::GameObject* StartMarker(int level) const;
  static void SetColliderOn(const engine::Ref<engine::Button>& button, bool on);
};

}  // namespace lumatoy
