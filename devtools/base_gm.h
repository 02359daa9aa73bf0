#pragma once
// An on-screen developer console built in code: a column of buttons over the game, which
// collapses to its first button, plus extra columns the derived console fills with commands.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace lumatoy {

class BaseGM : public engine::Component {
 public:
  void Start() override;
  /// The derived console's commands.
  virtual void OnStart() {}

  /// A button in `Group` running `action`; returns its caption.
  engine::Text* CreateButton(const std::string& btnName, std::function<void()> action);
  engine::GameObject* CreateGeneralButton(const std::string& btnName, std::function<void()> action,
                                          engine::GameObject* parent);
  /// An input field (left half) and a button (right half): a click parses the field and calls
  /// `action` with the value; a field that does not parse does nothing.
  engine::GameObject* CreateInputButton(const std::string& btnName, float defValue,
                                        std::function<void(float)> action,
                                        engine::GameObject* parent = nullptr);
  engine::GameObject* CreateInputButton(const std::string& btnName, int defValue,
                                        std::function<void(int)> action,
                                        engine::GameObject* parent = nullptr);
  engine::GameObject* CreateInputButton(const std::string& btnName, const std::string& defValue,
                                        std::function<void(const std::string&)> action,
                                        engine::GameObject* parent = nullptr);
  engine::Text* CreateText(const std::string& txt, engine::GameObject* parent);
  engine::GameObject* CreateInputField(engine::GameObject* parent);
  /// A hidden extra column under the root.
  engine::GameObject* CreateGroup();
  void ShowGroup(engine::GameObject* group);
  void ShowOrHide(float alpha);
  void HideGM();

  static bool ParseInt(const std::string& text, int& out);
  static bool ParseFloat(const std::string& text, float& out);

  bool m_Show = true;
  int m_Height = 0;
  int m_Num = 0;
  engine::Vec3 m_StartSize;
  engine::Ref<engine::GameObject> Group;
  engine::Ref<engine::GameObject> GM;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::Text> m_Txt;
  std::string m_Font;  ///< "" is the built-in font
  std::vector<engine::Ref<engine::GameObject>> m_AllGrouptList;
  int m_ItemWidth = 200;
  int m_ItemHeigh = 80;
  int m_Space = 20;
  int GroupHeight = 200;
  float m_HideAlpah = 0.5f;

  static constexpr float kScreenWidth = 1920, kScreenHeight = 1080;

 private:
  void Init();
  void CheckItemNum();
  void SetGroupSize(engine::GameObject* group, engine::Vec2 size);
  engine::GameObject* CreateInputRow(const std::string& btnName, const std::string& defValue,
                                     std::function<void(const std::string&)> onText,
                                     engine::GameObject* parent);
};

}  // namespace lumatoy
