#pragma once
// The level select: ten rows per page, pages 1-10 to 71-80 in both modes, rows above the
// highest level reached locked. The page stays where the player left it unless the mode
// changed.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/level_item.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class TextLanguage;

class LevelPanel : public UIPanelBase {
  LUMATOY_COMPONENT(LevelPanel)

 public:
  static constexpr const char* UIName = "LevelPanel";
  static constexpr int kRowsPerPage = 10;
  /// First level of the last page (in both modes: draw-line pages past its ten levels are locked).
  static constexpr int kLastPageStart = 71;

  std::string UIPanelName() const override { return UIName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;
  void Show() override;
  void RegisterEvent() override {}
  void RemoveEvent() override {}

  void OnClickLeft(engine::Transform& t);
  void OnClickRight(engine::Transform& t);
  void OnClickHome(engine::Transform& t);

  /// First level of the page that holds `level`: 10 -> 1, 11 -> 11, 25 -> 21.
  static int PageStart(int level);

  engine::Ref<engine::Button> btn_Home;
  engine::Ref<engine::Button> btn_Left;
  engine::Ref<engine::Button> btn_Right;
  engine::Ref<engine::Text> txt_Levels;
  engine::Ref<engine::GameObject> Item;
  std::vector<std::unique_ptr<LevelItem>> m_ItemList;
  int m_CurrentLevel = 1;
  int m_CurrentType = 0;

 private:
  void ChoosePageOfCurrentLevel();
  /// The page arrows only turn where there is a page to turn to.
  void UpdateArrows();
};

}  // namespace lumatoy
