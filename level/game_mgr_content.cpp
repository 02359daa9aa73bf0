// GameMgr: the parts that reach into the current level's content (door, groups, scroll) and
// the per-level tables (hints, number locks).

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/game_mgr.h"

namespace lumatoy {

// Returns null when the holder is empty, the level node has no child or the group is absent, so
// callers must test the result.
engine::GameObject* GameMgr::FindGroup(const std::string& name) const {
  // Level content: holder → level node → "level" → groups. Until the end of an entry's frame
  // the old node is still the first child, so operations made then reach the old content.
  if (gameObject().childCount() == 0) return nullptr;
  engine::GameObject* node = gameObject().GetChild(0);
  if (node->childCount() == 0) return nullptr;
  return node->GetChild(0)->Find(name);
}

void GameMgr::SetGroupActive(const std::string& name, bool active) {
  if (engine::GameObject* group = FindGroup(name)) group->SetActive(active);
}

// The key group is hidden only on request, and CloseDoor brings back the door group alone, so a
// hidden key stays hidden.
void GameMgr::OpenDoor(bool andKey) {
  SetGroupActive("Door", false);
  if (andKey) SetGroupActive("Key", false);
}

void GameMgr::CloseDoor() { SetGroupActive("Door", true); }

void GameMgr::HideOther() { SetGroupActive("Other", false); }

// isLeft picks the axis, x when true and y when false, while isChange picks the sign. The distance
// is the table width times the first ground tile's width on either axis: 10 tiles of 100 give
// 1000.
void GameMgr::MoveLevel(bool isChange, bool isLeft) {
  auto width = Config::MoveDic.find(m_CurLevel);
  engine::GameObject* container = gameObject().parent();
  engine::GameObject* ground = FindGroup("Ground");
  if (width == Config::MoveDic.end() || !container || !ground || ground->childCount() == 0) {
    engine::Log::Warning("GameMgr: level " + std::to_string(m_CurLevel) + " cannot scroll");
    return;
  }
  float step = static_cast<float>(width->second) * ground->GetChild(0)->transform().size().x;
  // A scroll still running is stopped before the position is read, so two tweens never pull the
  // container towards different targets.
  if (auto* tweens = engine().GetSystem<engine::TweenSystem>()) tweens->Kill(container);
  engine::Transform& t = container->transform();
  float delta = isChange ? step : -step;
  if (isLeft)
    engine::Tween::LocalMoveX(t, t.localPosition().x + delta, kScrollSeconds);
  else
    engine::Tween::LocalMoveY(t, t.localPosition().y + delta, kScrollSeconds);
}

// ---- hints ----

std::vector<int> GameMgr::LevelHints() const {
  // A missing table, a level without a record and a record without hints all give an empty list.
  if (!m_Hint || !m_Hint->HasID(m_CurLevel)) return {};
  return m_Hint->GetHints(m_CurLevel).value_or(std::vector<int>{});
}

// m_HintNum counts the hints already unlocked: with two hints, 0 and 1 leave more to unlock and 2
// does not.
bool GameMgr::CheckHint() const { return m_HintNum < static_cast<int>(LevelHints().size()); }

void GameMgr::ChangeHint() {
  if (!CheckHint()) return;
  ++m_HintNum;
  // Stored under the key that PrepareTrickEntry reads, so unlocked hints survive leaving a trick
  // level.
  PrefsUtil::SetInt(HintKey(m_CurLevel), m_HintNum);
}

int GameMgr::GetHint(int idx) const {
  std::vector<int> hints = LevelHints();
  // Returning here also keeps size() - 1 below from wrapping round on an empty list.
  if (hints.empty()) return 0;
  size_t at = idx < 0 ? 0 : static_cast<size_t>(idx);
  // Out-of-range positions are clamped: with three hints, 5 gives the last and -1 the first.
  return hints[std::min(at, hints.size() - 1)];
}

// ---- number locks ----

int GameMgr::FindLevelNumRecord() const {
  if (!m_LevelNum) return -1;
  for (int i = 0; i < m_LevelNum->GetDataNum(); ++i) {
    // The try block sits inside the loop, so a faulty row is logged and skipped while the search
    // goes on. The first row for the level wins.
    try {
      int id = m_LevelNum->GetID(std::to_string(i));
      if (m_LevelNum->GetLevel(id) == m_CurLevel) return id;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("GameMgr: ") + e.what());
    }
  }
  return -1;
}

int GameMgr::GetLevelNumId() const { return FindLevelNumRecord(); }

int GameMgr::GetLevelNumType() const {
  int id = FindLevelNumRecord();
  // An id of 0 or more implies that the table is loaded, since the search returns -1 without one.
  return id < 0 ? -1 : m_LevelNum->GetType(id);
}

std::optional<std::vector<int>> GameMgr::GetLevelNums() const {
  int id = FindLevelNumRecord();
  if (id < 0) return std::nullopt;
  return m_LevelNum->GetNums(id);
}

bool GameMgr::GetLevelAns(int idx, int num) const {
  if (idx < 0) return false;
  size_t at = static_cast<size_t>(idx);
  switch (m_CurLevel) {
    // These levels check against answers set during play through SetLevelNumAns; the others use
    // the table. A position past the end of either list counts as wrong.
    case 13: case 33: case 50: case 64: case 80:
      return at < m_AnsList.size() && m_AnsList[at] == num;
    default: break;
  }
  int id = FindLevelNumRecord();
  if (id < 0) return false;
  auto answer = m_LevelNum->GetAns(id);
  return answer && at < answer->size() && (*answer)[at] == num;
}

void GameMgr::SetLevelNumAns(std::vector<int> list) { m_AnsList = std::move(list); }

}  // namespace lumatoy
