// The number lock through taps on its wheels: wrapping symbols, the door following the last
// check, the clock answer of level 50, and the screen after the last level.

#include "engine/ui/text.h"
#include "foundation/prefs_util.h"
#include "level/button_special.h"
#include "level/config.h"
#include "level/support/trick_fixture.h"
#include "sdk/sdk_config.h"
#include "sdk/system_browser.h"
#include "ui/ui_mgr.h"
#include "ui/ui_panel_base.h"

namespace lumatoy::test {
namespace {

using nlohmann::json;

/// A lock row with its hidden wheel template, as level descriptions make it.
json Lock() {
  // The symbol stretches over the whole wheel but takes no raycasts, so a tap on it lands on the
  // wheel behind, which has the Button.
  json symbol = {
      {"name", "Symbol"},
      {"transform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
      {"components", json::array({{{"type", "Text"}, {"fields", {{"raycastTarget", false}}}}})}};
  // The references are full paths from "level", so they hold as long as the row is called Lock and
  // sits directly in the level. The template starts inactive, and the tests tap the wheels made
  // from it instead.
  json wheel = {
      {"name", "Wheel"},
      {"active", false},
      {"transform", {{"sizeDelta", {120, 150}}}},
      {"components",
       json::array(
           {{{"type", "Image"}, {"fields", {{"raycastTarget", true}}}},
            {{"type", "Button"}},
            {{"type", "PanelItem"},
             {"fields",
              {{"list",
                {{{"ref", "level/Lock/Wheel"}}, {{"ref", "level/Lock/Wheel/Symbol"}}}}}}}})},
      {"children", json::array({symbol})}};
  return {
      {"name", "Lock"},
      {"transform",
       {{"anchorMin", {0, 0}},
        {"anchorMax", {0, 0}},
        {"anchoredPosition", {960, 700}},
        {"sizeDelta", {800, 170}}}},
      {"components", json::array({{{"type", "HorizontalLayoutGroup"},
                                   {"fields", {{"spacing", 24}, {"childAlignment", 4}}}},
                                  {{"type", "ButtonSpecial"},
                                   {"fields", {{"btnList", {{{"ref", "level/Lock/Wheel"}}}}}}}})},
      {"children", json::array({wheel})}};
}

class NumberLockTest : public TrickFixture {
 protected:
  NumberLockTest() {
    // Written in the constructor, before a level is entered. Nums are the starting symbols and Ans
    // the ones that open the door. Type 1 shows them as letters, so 25 is Z and 0 is A. Level 50
    // has an empty answer, filled from the clock, and level 9 is left without a row.
    WriteTable("Level_Num.txt",
               "[0]\nID=1\nLevel=7\nType=0\nNums=8,9\nAns=9,1\n"
               "[1]\nID=2\nLevel=8\nType=1\nNums=25\nAns=0\n"
               "[2]\nID=3\nLevel=50\nType=0\nNums=0,0,0,6\nAns=\n");
  }
  void EnterLock(int level) {
    Enter(level, json::array({Lock()}));
    Frames(2);  // the wheels are made on the first frame and laid out at its end
  }
  ButtonSpecial& lock() { return *Find("Lock")->GetComponent<ButtonSpecial>(); }
  // at() throws when a wheel was not made, where plain indexing would read past the end of the
  // list.
  engine::GameObject* WheelObject(size_t i) { return lock().m_GameList.at(i)->obj.Get(); }
  std::string Shown(size_t i) { return lock().m_GameList.at(i)->desc->text(); }
  void TapWheel(size_t i) { Tap(Center(WheelObject(i))); }
};

TEST_F(NumberLockTest, WheelsWrapAndTheDoorFollowsTheLastCheck) {
  EnterLock(7);
  ASSERT_EQ(lock().m_GameList.size(), 2u);
  EXPECT_EQ(Shown(0), "8");
  EXPECT_EQ(Shown(1), "9");
  EXPECT_FALSE(Find("Lock/Wheel")->activeSelf()) << "the template stays hidden";
  TapWheel(0);  // 9: right, but the second wheel is wrong
  EXPECT_EQ(Shown(0), "9");
  // The door object is active while the door is closed, here and in the checks below.
  EXPECT_TRUE(Door()->activeSelf());
  TapWheel(1);
  EXPECT_EQ(Shown(1), "0") << "9 turns to 0";
  TapWheel(1);
  EXPECT_EQ(Shown(1), "1");
  EXPECT_FALSE(Door()->activeSelf());
  EXPECT_FALSE(game().FindGroup("Key")->activeSelf());
  TapWheel(0);
  EXPECT_EQ(Shown(0), "0");
  EXPECT_TRUE(Door()->activeSelf()) << "turned past the answer: closed again";
}

TEST_F(NumberLockTest, LetterWheelsWrapFromZToA) {
  EnterLock(8);
  EXPECT_EQ(Shown(0), "Z");
  TapWheel(0);
  EXPECT_EQ(Shown(0), "A");
  EXPECT_FALSE(Door()->activeSelf());
}

TEST_F(NumberLockTest, ALevelWithoutARowHasNoWheelsAndAClosedDoor) {
  EnterLock(9);
  EXPECT_TRUE(lock().m_GameList.empty());
  EXPECT_TRUE(Door()->activeSelf());
}

TEST_F(NumberLockTest, LevelFiftyAnswersWithTheClock) {
  engine::LocalDateTime t;
  t.hour = 0;
  t.minute = 7;
  device().SetLocalNow(t);
  // 00:07 becomes the four digits 0, 0, 0, 7, padded with zeros. The wheels start at 0, 0, 0, 6,
  // so one tap on the last one completes the answer.
  EnterLock(50);
  EXPECT_EQ(game().m_AnsList, (std::vector<int>{0, 0, 0, 7}));
  TapWheel(3);  // 6 → 7
  EXPECT_FALSE(Door()->activeSelf());
  t.hour = 23;
  t.minute = 59;
  device().SetLocalNow(t);
  // One frame is enough for the answer to follow the clock to 23:59, although the wheels still
  // stand at 0, 0, 0, 7.
  Frames(1);
  EXPECT_EQ(game().m_AnsList, (std::vector<int>{2, 3, 5, 9}));
  EXPECT_FALSE(Door()->activeSelf()) << "nothing re-checks until the next tap";
}

TEST_F(NumberLockTest, TheEndScreenRatesTheGameAndGoesHome) {
  WritePanels();
  std::vector<std::vector<std::string>> opened;
  // Stands in for opening a real browser: the command is recorded, and true reports it as started.
  SystemBrowser::SetLauncher([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  Enter(80, json::array());
  // GotoNextLevel loads the end screen as a level, so its template must be in place before that
  // call.
  WriteSourceTemplate("Prefabs/Level/", Config::LevelName(GameType::maozi, Config::EndLevel));
  UIMgr::Instance()->ShowUI("GamePanel");
  game().GotoNextLevel();  // level 80 won
  Frames(2);
  ASSERT_EQ(game().m_CurLevel, Config::EndLevel);
  EXPECT_EQ(PrefsUtil::GetInt(Config::MainMaxLevel, 0), 81);
  EXPECT_TRUE(Find("End")->GetComponent<ButtonSpecial>()->m_GameList.empty());
  Tap(Center(Find("End/btn_Rate")));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].back(), SDKConfig::Url_Store);
  game().GotoNextLevel();  // past the end screen: the progress is no level number
  Frames(1);
  EXPECT_EQ(PrefsUtil::GetInt(Config::MainMaxLevel, 0), 81);
  Tap(Center(Find("End/btn_Home")));
  Frames(1);
  EXPECT_EQ(game().gameObject().childCount(), 0u) << "the end screen is removed";
  EXPECT_FALSE(UIMgr::Instance()->FindPanel("MainPanel")->isHide);
  EXPECT_TRUE(UIMgr::Instance()->FindPanel("GamePanel")->isHide);
  // The launcher refers to the local `opened`, which is destroyed when this test ends, so it is
  // taken out here.
  SystemBrowser::ResetLauncher();
}

}  // namespace
}  // namespace lumatoy::test
