#pragma once
// The overlay of the draw-line mode: caption, reset, pause and hint buttons, the layer that
// holds the drawn lines, the ball and the finish marker. Once the line is finished the ball
// and the marker fall; five seconds later the level starts over unless it was won first.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class TextLanguage;

class DrawLinePanel : public UIPanelBase {
  LUMATOY_COMPONENT(DrawLinePanel)

 public:
  static constexpr const char* UIName = "DrawLinePanel";
  /// Seconds after the line is finished before the level starts over.
  static constexpr float kEndDrawTimeout = 5;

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
  void EndDraw();

  engine::Ref<engine::Button> btn_Hint;
  engine::Ref<engine::Button> btn_Reset;
  engine::Ref<engine::Button> btn_Stop;
  engine::Ref<engine::GameObject> hintTips;
  int m_CurLevel = 0;
  engine::Ref<TextLanguage> txt_Level;
  engine::Ref<engine::GameObject> LineRraw;
  engine::Ref<engine::GameObject> p;
  engine::Ref<engine::GameObject> f;
  bool isEndDraw = false;
  bool m_ShowHint = true;
  float time = 0;
  float m_TouchTime = 0;
  float m_HintTipTime = 0;

 private:
  /// Creates one of the mode's play objects next to the level holder; nullptr (logged) when
  /// its template is missing or broken.
  engine::GameObject* CreatePlayObject(const char* name);
  void SetBodiesDynamic();
  void SetContinuousPhysics(bool on);
  void DestroyPlayObjects();
};

}  // namespace lumatoy
