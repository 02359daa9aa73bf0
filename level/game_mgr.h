#pragma once
// The run of play in both modes: the current mode and level, the progress made, entering a
// level (content, hero reset, logging, advertising), moving on after a win, resetting after a
// failure, unlocked hints, number-lock answers, the exit door and the scroll of wide levels.
// Its object is the level holder: each level's content is created as its child. It never
// decides a win or a failure: the hero, the ball, the tricks and the panels call it. Its flags
// are the shared state through which they cooperate.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "foundation/base_mgr.h"
#include "foundation/language_hintnum_data.h"
#include "foundation/level_num_data.h"
#include "level/game_type.h"

namespace lumatoy {

class GameMgr : public BaseMgr<GameMgr> {
  LUMATOY_COMPONENT(GameMgr)
 public:
  /// Loads the two tables and starts listening for "StopGame".
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void SetGameType(int idx);
  void GotoLevel(int level);
  void GotoNextLevel();
  void ResetLevel();
  /// Puts the hero back into shape and resets the movement flags and jumps.
  void ResetPlayer();
  /// The jump allowance of the current level: 2 on level 5, unlimited kept on 60, else 1.
  void ResetJump();
  /// Removes the current level's content (completes at the end of the frame).
  void ExitGamePanel();
  void OpenDoor(bool andKey);
  void CloseDoor();
  void HideOther();
  /// Scrolls the play container by the level's width in ground tiles.
  void MoveLevel(bool isChange, bool isLeft);
  void StopGame(bool stop);
  void ChangeMoveSpeed(bool speedUp);

  bool CheckHint() const;
  void ChangeHint();
  int GetHint(int idx) const;

  int GetLevelNumId() const;
  int GetLevelNumType() const;
  std::optional<std::vector<int>> GetLevelNums() const;
  bool GetLevelAns(int idx, int num) const;
  void SetLevelNumAns(std::vector<int> list);

  int GetCurLevel() const { return m_CurLevel; }
  int GetMaxLevel() const { return m_MaxLevel; }
  /// Developer console: jumps the progress of the trick mode to `idx`.
  void SetLevels(int idx);

  /// Replaces the tables (tools and tests that have no packaged content).
  void SetTables(std::optional<Level_NumData> levelNum, std::optional<Language_hintnumData> hint);
  /// The group of the current level content ("Door", "Key", "Ground", "Other", …) or null.
  engine::GameObject* FindGroup(const std::string& name) const;
  GameType gameType() const { return static_cast<GameType>(m_GameType); }
  /// The stored key of the hints unlocked on `level` of the current mode.
  std::string HintKey(int level) const;

  int m_CurLevel = 1;
  int m_MaxLevel = 1;
  int m_TopLevel = 0;
  bool m_IsReset = false;
  bool m_Jump = false;
  bool m_IsJump = false;
  bool m_CanMove = true;
  bool m_NearKey = false;
  bool m_SingleMove = true;
  bool m_BtnClick = true;
  bool m_OpenDoor = false;
  bool m_Reset = false;
  int m_CanJump = 1;
  int m_MoveDirection = 0;
  int m_HintNum = 0;
  int m_Idx = 0;
  int m_GameType = 0;
  engine::Ref<engine::GameObject> m_Player;
  engine::Ref<engine::GameObject> m_Finish;
  std::vector<int> m_AnsList;
  std::optional<Level_NumData> m_LevelNum;
  std::optional<Language_hintnumData> m_Hint;
  std::vector<engine::Ref<engine::GameObject>> blackList;

  /// `m_CanJump` value that never runs out.
  static constexpr int kUnlimitedJumps = 60;
  /// Seconds of the level scroll.
  static constexpr float kScrollSeconds = 0.2f;
  /// Text shown when a level has no content yet.
  static constexpr int kMissingLevelText = 50;

 private:
  bool IsTrickMode() const { return m_GameType == static_cast<int>(GameType::maozi); }
  /// The trick-mode part of an entry (answers, the level-40 and level-19 doors, hints);
  /// returns the level actually entered.
  int PrepareTrickEntry(int level);
  /// The in-game panel of the current mode.
  const char* PlayPanelName() const { return IsTrickMode() ? "GamePanel" : "DrawLinePanel"; }
  void LogEntry();
  bool LoadLevelContent();
  void ReportMissingLevel();
  void ReturnToLevelSelect();
  int FindLevelNumRecord() const;
  /// The hint text ids of the current level; empty without a record.
  std::vector<int> LevelHints() const;
  void SetGroupActive(const std::string& name, bool active);
  /// A missing level was asked for; the level select comes back at the next frame, after the
  /// caller (the level row) has finished showing the play panel.
  bool m_ReturnToSelect = false;
};

}  // namespace lumatoy
