// The game flow manager over real level bundles: progress, entries, resets, hints, locks,
// the door and the scroll.

#include <algorithm>
#include <any>

#include "engine/tween/tween_system.h"
#include "foundation/dispather.h"
#include "foundation/prefs_util.h"
#include "foundation/ui_dispatcher.h"
#include "level/config.h"
#include "level/player_collider.h"
#include "level/support/game_fixture.h"
#include "ui/message.h"
#include "ui/sound_mgr.h"

namespace lumatoy::test {
namespace {

using Report = std::array<int, 3>;

class GameMgrTest : public GameFixture {
 protected:
  /// The level node under the holder once the entry's frame has ended.
  std::string LoadedLevel() {
    // GotoLevel leaves the old content under the holder until the frame ends; without this frame,
    // child 0 could still be the previous level.
    Frames(1);
    engine::GameObject& holder = game().gameObject();
    return holder.childCount() == 0 ? "" : holder.GetChild(0)->name();
  }
};

TEST_F(GameMgrTest, StoredProgressPastTheLastLevelEntersTheLastLevel) {
  // 81 is what winning level 80 stores, one past the end, and it is read back as 80. The other
  // mode has its own key, so its 4 stays 4 under a top level of 10.
  PrefsUtil::SetInt(Config::MainMaxLevel, 81);
  PrefsUtil::SetInt(Config::LineMaxLevel, 4);
  Build();
  game().SetGameType(0);
  EXPECT_EQ(game().m_CurLevel, 80);
  EXPECT_EQ(game().m_MaxLevel, 80);
  EXPECT_EQ(game().m_TopLevel, 80);
  game().SetGameType(1);
  EXPECT_EQ(game().m_CurLevel, 4);
  EXPECT_EQ(game().m_TopLevel, 10);
}

TEST_F(GameMgrTest, WinningTheLastLevelStoresItAndShowsTheEndScreen) {
  struct Case {
    int type, last;
    const char* key;
  };
  for (Case c : {Case{0, 80, Config::MainMaxLevel}, Case{1, 10, Config::LineMaxLevel}}) {
    SCOPED_TRACE(c.key);
    WriteLevel(c.last, static_cast<GameType>(c.type));
    // Written as a main level for both modes, because Config gives level 999 the same name and
    // folder in either.
    WriteLevel(Config::EndLevel);
    PrefsUtil::SetInt(c.key, c.last);
    // The second case goes on with the first case's manager, so SetGameType alone has to switch
    // the mode, its key and its last level.
    if (!GameMgr::Existing()) Build();
    game().SetGameType(c.type);
    game().GotoLevel(c.last);
    game().GotoNextLevel();
    // The store and the current level part here: winning 80 stores 81 and winning line level 10
    // stores 11, while m_CurLevel becomes 999 in both.
    EXPECT_EQ(PrefsUtil::GetInt(c.key, 0), c.last + 1);
    EXPECT_EQ(game().m_CurLevel, Config::EndLevel);
    EXPECT_EQ(LoadedLevel(), "main_level_999");
    // Moving on from the end screen keeps the stored progress one past the last level.
    game().GotoNextLevel();
    EXPECT_EQ(PrefsUtil::GetInt(c.key, 0), c.last + 1);
    EXPECT_EQ(LoadedLevel(), "main_level_999");
  }
}

TEST_F(GameMgrTest, LevelOneWithFortyUnlockedEntersFortyWithItsDoorOpen) {
  struct Case {
    int max, entered;
    bool open;
  };
  WriteLevel(1);
  WriteLevel(40);
  Build();
  // The same call, GotoLevel(1), lands on 40 with the door open when the stored progress is 40,
  // and stays on 1 with the door shut when it is 41.
  for (Case c : {Case{40, 40, true}, Case{41, 1, false}}) {
    SCOPED_TRACE(c.max);
    PrefsUtil::SetInt(Config::MainMaxLevel, c.max);
    game().SetGameType(0);
    reports.clear();
    game().GotoLevel(1);
    EXPECT_EQ(game().m_CurLevel, c.entered);
    EXPECT_EQ(game().m_OpenDoor, c.open);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()[0], c.entered);
  }
}

TEST_F(GameMgrTest, EntryReportsFirstEntryOnceAndBulbs) {
  WriteLevel(3);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 3);
  PrefsUtil::SetInt(Config::Light, 5);
  game().SetGameType(0);
  game().GotoLevel(3);
  // A report is level, kind and value. Kind 1 marks the first entry, kind 2 an entry, and kind 3
  // carries the stored bulbs, here 5.
  EXPECT_EQ(reports, (std::vector<Report>{{3, 1, 1}, {3, 2, 1}, {3, 3, 5}}));
  reports.clear();
  game().ResetLevel();  // trick-mode resets are entries too, but not first ones
  EXPECT_EQ(reports, (std::vector<Report>{{3, 2, 1}, {3, 3, 5}}));
}

TEST_F(GameMgrTest, DrawLineResetSendsNoEntryButTheNextEntryDoes) {
  WriteLevel(2, GameType::drawline);
  Build();
  PrefsUtil::SetInt(Config::LineMaxLevel, 2);
  game().SetGameType(1);
  game().GotoLevel(2);
  EXPECT_EQ(reports.size(), 3u);
  // Drawline levels are reported with 1000 added, so level 2 becomes 1002 and cannot be mixed up
  // with main level 2.
  EXPECT_EQ(reports[1], (Report{1002, 2, 1}));
  reports.clear();
  game().ResetLevel();
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(LoadedLevel(), "line_level_2");
  game().GotoLevel(2);
  // Two reports and not three: the first-entry report went out with the first GotoLevel.
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(GameMgrTest, UnlockedHintsAreStoredPerLevelAndKeptAcrossEntries) {
  // Level 2 has two hints and level 4 has no record, which covers both the end of a list and its
  // absence.
  WriteTable("Language_hintnum.txt", "[0]\nID=2\nHints=201,202\n");
  WriteLevel(2);
  WriteLevel(4);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 4);
  game().SetGameType(0);
  game().GotoLevel(2);
  EXPECT_TRUE(game().CheckHint());
  game().ChangeHint();
  EXPECT_EQ(game().GetHint(0), 201);
  EXPECT_EQ(game().GetHint(7), 202);  // past the end: the last hint
  game().GotoLevel(4);
  EXPECT_EQ(game().m_HintNum, 0);
  EXPECT_FALSE(game().CheckHint());  // no record: no hints
  EXPECT_EQ(game().GetHint(0), 0);
  game().GotoLevel(2);
  // The count went to 0 on level 4 and comes back as 1 from level 2's own stored value.
  EXPECT_EQ(game().m_HintNum, 1);
  game().ChangeHint();
  EXPECT_FALSE(game().CheckHint());
  game().ChangeHint();  // nothing left to unlock
  // Three ChangeHint calls were made on this level, but the stored count stops at its two hints.
  EXPECT_EQ(PrefsUtil::GetInt("main_Level_2", 0), 2);
}

TEST_F(GameMgrTest, JumpAllowanceAfterEntriesAndResets) {
  struct Case {
    int level, before, after;
  };
  for (int level : {1, 5, 60}) WriteLevel(level);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 60);
  game().SetGameType(0);
  // `before` is what the reset finds. Level 5 gives two jumps whatever was left. On 60 a granted
  // 60 survives the reset, while 0 becomes the usual 1. Level 1 does not keep a 60.
  for (Case c : {Case{5, 0, 2}, Case{60, 60, 60}, Case{60, 0, 1}, Case{1, 60, 1}}) {
    SCOPED_TRACE(c.level);
    game().GotoLevel(c.level);
    game().m_CanJump = c.before;
    game().m_IsJump = true;
    game().ResetLevel();
    EXPECT_EQ(game().m_CanJump, c.after);
    EXPECT_FALSE(game().m_IsJump);
  }
}

TEST_F(GameMgrTest, AnEntryGivesTheJumpsOfTheLevelEntered) {
  struct Case {
    int from, before, to, after;
  };
  for (int level : {1, 5, 60}) WriteLevel(level);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 60);
  game().SetGameType(0);
  // Unlimited jumps granted on 60 stay there; level 5's two are had from the entry on.
  for (Case c : {Case{60, 60, 1, 1}, Case{1, 1, 5, 2}, Case{5, 2, 60, 1}}) {
    SCOPED_TRACE(c.to);
    game().GotoLevel(c.from);
    // Set after the first entry, so the second one starts from `before` and has to replace it: 60
    // jumps become 1 on level 1, and level 5's two become 1 on level 60.
    game().m_CanJump = c.before;
    game().GotoLevel(c.to);
    EXPECT_EQ(game().m_CanJump, c.after);
  }
}

TEST_F(GameMgrTest, DamagedStoredProgressStartsFromLevelOne) {
  Build();
  // Zero and a negative number both lie below the first level and are read as 1, for the current
  // and the highest level alike.
  for (int stored : {0, -7}) {
    SCOPED_TRACE(stored);
    PrefsUtil::SetInt(Config::MainMaxLevel, stored);
    game().SetGameType(0);
    EXPECT_EQ(game().m_CurLevel, 1);
    EXPECT_EQ(game().m_MaxLevel, 1);
  }
}

TEST_F(GameMgrTest, PerLevelRulesOfMovingOnAndResetting) {
  // No bundle is written for 48, since moving on from 47 goes straight to 49.
  for (int level : {24, 47, 49}) WriteLevel(level);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 47);
  game().SetGameType(0);
  game().GotoLevel(47);
  game().GotoNextLevel();
  EXPECT_EQ(game().m_CurLevel, 49);  // 48 is skipped
  EXPECT_EQ(PrefsUtil::GetInt(Config::MainMaxLevel, 0), 49);
  game().GotoLevel(24);
  EXPECT_FALSE(game().m_OpenDoor);
  game().ResetLevel();
  EXPECT_TRUE(game().m_OpenDoor);  // resetting 24 opens its door
  auto* drag = CreateHero({600, 120})->GetComponent<PlayerCollider>();
  game().GotoLevel(49);
  // Set after the entry to 49, so that it is the reset that has to clear it.
  drag->m_CanDrag = true;
  game().ResetLevel();
  EXPECT_FALSE(drag->m_CanDrag);  // a reset ends a drag of the hero on 49
}

TEST_F(GameMgrTest, LevelNineteenIsEnteredOpenOnlyWithTheMusicOff) {
  WriteLevel(19);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 19);
  game().SetGameType(0);
  for (bool music : {true, false}) {
    SCOPED_TRACE(music);
    // The music is switched before the entry, because the door's state is checked right after
    // GotoLevel.
    SoundMgr::Music(music);
    game().GotoLevel(19);
    EXPECT_EQ(game().m_OpenDoor, !music);
  }
}

TEST_F(GameMgrTest, LockAnswersComeFromTheTableOrFromTheTricks) {
  // The record is found by its Level, not its ID: level 2 gets the lock with ID 7.
  WriteTable("Level_Num.txt", "[0]\nID=7\nLevel=2\nType=1\nNums=1,2,3\nAns=4,5,6\n");
  for (int level : {2, 3, 13}) WriteLevel(level);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 13);
  game().SetGameType(0);
  game().GotoLevel(2);
  EXPECT_EQ(game().GetLevelNumId(), 7);
  EXPECT_EQ(game().GetLevelNumType(), 1);
  EXPECT_EQ(game().GetLevelNums(), (std::vector<int>{1, 2, 3}));
  // Positions count from 0, so 5 is right at position 1 of 4,5,6. Position 3 is past the end and
  // gives false.
  EXPECT_TRUE(game().GetLevelAns(1, 5));
  EXPECT_FALSE(game().GetLevelAns(1, 4));
  EXPECT_FALSE(game().GetLevelAns(3, 5));  // past the answer's end
  game().GotoLevel(3);
  // Without a record the id and type are -1, there are no numbers, and no answer is right.
  EXPECT_EQ(game().GetLevelNumId(), -1);
  EXPECT_EQ(game().GetLevelNumType(), -1);
  EXPECT_FALSE(game().GetLevelNums());
  EXPECT_FALSE(game().GetLevelAns(0, 4));
  game().GotoLevel(13);
  // Level 13 has no record in this table, so its answers come from this call: 8 is right at
  // position 1, and position 2 is past the end.
  game().SetLevelNumAns({9, 8});
  EXPECT_TRUE(game().GetLevelAns(1, 8));
  EXPECT_FALSE(game().GetLevelAns(2, 8));
  game().GotoLevel(3);  // leaving a level below 80 forgets the answers
  EXPECT_TRUE(game().m_AnsList.empty());
}

TEST_F(GameMgrTest, AnswersSurviveEntriesMadeFromLevelEighty) {
  WriteLevel(80);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 80);
  game().SetGameType(0);
  game().GotoLevel(80);
  game().SetLevelNumAns({1, 2});
  // A reset is an entry made from the current level. That level is 80 here, not below it, so the
  // answers are kept.
  game().ResetLevel();
  EXPECT_EQ(game().m_AnsList, (std::vector<int>{1, 2}));
}

TEST_F(GameMgrTest, DoorOperationsReachTheOldContentUntilTheEntryFrameEnds) {
  WriteLevel(1);
  WriteLevel(2);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 2);
  game().SetGameType(0);
  game().GotoLevel(1);
  Frames(1);
  engine::GameObject* door = game().FindGroup("Door");
  engine::GameObject* key = game().FindGroup("Key");
  ASSERT_TRUE(door && key);
  // The argument decides about the key: false hides the door and leaves the key, true hides the
  // key too. CloseDoor brings the door back.
  game().OpenDoor(false);
  EXPECT_FALSE(door->activeSelf());
  EXPECT_TRUE(key->activeSelf());
  game().CloseDoor();
  game().OpenDoor(true);
  EXPECT_FALSE(key->activeSelf());
  game().CloseDoor();
  EXPECT_TRUE(door->activeSelf());
  game().GotoLevel(2);
  // Whatever acts on the door right after GotoLevel, within the same frame, still reaches the old
  // level's door.
  EXPECT_EQ(game().FindGroup("Door"), door);  // destruction completes at the end of the frame
  Frames(1);
  ASSERT_NE(game().FindGroup("Door"), nullptr);
  EXPECT_NE(game().FindGroup("Door"), door);
  game().HideOther();
  EXPECT_FALSE(game().FindGroup("Other")->activeSelf());
}

TEST_F(GameMgrTest, MissingLevelIsReportedAndTheOldContentRemoved) {
  WriteLevel(1);
  // Level 7 is there but cannot be built: it is reported like one that is missing.
  WriteLevel(7, GameType::maozi, nlohmann::json::array({{{"name", "Odd"}, {"components", {{{"type", "NoSuchPart"}}}}}}));
  Build();
  std::vector<int> shown;
  Delegate<std::any> listener(this, [&shown](std::any info) {
    // The pointer form of any_cast gives null for another payload type, so such events are skipped
    // instead of throwing.
    if (auto* m = std::any_cast<Message>(&info)) shown.push_back(m->MessageText);
  });
  UIDispatcher::Instance().AddEventListener(UIDispatcher::Const_ShowMessageEvent, listener);
  int entered = 0;
  Delegate<> onEntry(&entered, [&entered] { ++entered; });
  Dispather::Instance()->AddEventListener(Config::GotoLevel, onEntry);
  PrefsUtil::SetInt(Config::MainMaxLevel, 7);
  game().SetGameType(0);
  for (int level : {6, 7}) {
    SCOPED_TRACE(level);
    shown.clear();
    // Reset before level 1 is entered: the single entry expected below is level 1's, and the
    // failed one must add nothing.
    entered = 0;
    // Puts real content under the holder first, so that the empty holder afterwards proves it was
    // removed.
    game().GotoLevel(1);
    EXPECT_EQ(LoadedLevel(), "main_level_1");
    errors.clear();
    game().GotoLevel(level);
    EXPECT_EQ(LoadedLevel(), "");
    EXPECT_EQ(shown, (std::vector<int>{GameMgr::kMissingLevelText}));
    EXPECT_EQ(entered, 1);  // no entry event for a level that is not there
    // One line of our own that names the level (the fixture has no panels to show, which
    // the panel manager logs too).
    auto ours = std::count_if(errors.begin(), errors.end(), [&](const std::string& e) {
      // With a start position of 0, rfind can match only at the beginning, so this picks the lines
      // that start with "GameMgr:".
      return e.rfind("GameMgr:", 0) == 0 && e.find("level") != std::string::npos;
    });
    EXPECT_EQ(ours, 1);
  }
}

TEST_F(GameMgrTest, PauseStopsTheHeroExceptOnLevelThirtyEight) {
  for (int level : {37, 38}) WriteLevel(level);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 38);
  game().SetGameType(0);
  for (int level : {37, 38}) {
    game().GotoLevel(level);
    // Set by hand so that both levels start from true and a later false can be put down to the
    // pause.
    game().m_CanMove = true;
    Dispather::Instance()->TriggerEvent(Config::StopGame, true);
    EXPECT_EQ(game().m_CanMove, level == 38) << level;
    Dispather::Instance()->TriggerEvent(Config::StopGame, false);
    EXPECT_TRUE(game().m_CanMove);
  }
}

TEST_F(GameMgrTest, ScrollMovesThePlayContainerByTheLevelWidthAndEntryUndoesIt) {
  WriteLevel(9);
  Build();
  PrefsUtil::SetInt(Config::MainMaxLevel, 9);
  game().SetGameType(0);
  game().GotoLevel(9);
  Frames(1);
  float start = container()->transform().localPosition().x;
  game().MoveLevel(true, true);
  Seconds(0.5f);
  // Level 9 is 5 cells wide in Config::MoveDic, and a cell is 120 units, so the container moves
  // 600. A first argument of true raises x, and false takes it back.
  EXPECT_NEAR(container()->transform().localPosition().x, start + 5 * 120, 0.01);
  game().MoveLevel(false, true);
  Seconds(0.5f);
  EXPECT_NEAR(container()->transform().localPosition().x, start, 0.01);
  game().MoveLevel(true, true);
  Seconds(0.5f);
  game().GotoLevel(9);
  // Checked without a frame in between: the entry puts the container back at once, not by a
  // scroll.
  EXPECT_NEAR(container()->transform().localPosition().x, 0, 0.01);
  game().MoveLevel(true, true);
  // Three frames leave the scroll unfinished, unlike the half second used above.
  Frames(3);
  game().ResetLevel();  // a fall in the middle of a scroll
  // The wait shows that the reset also ended the running scroll; one still alive would carry the
  // container away from 0 again.
  Seconds(0.5f);
  EXPECT_NEAR(container()->transform().localPosition().x, 0, 0.01);
}

}  // namespace
}  // namespace lumatoy::test
