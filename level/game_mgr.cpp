/*
 * Drives a run of play from choosing a mode to entering, passing and restarting levels.
 * SetGameType loads the stored progress and the mode's top level, and must come before GotoLevel,
 * which compares against that top level. GotoNextLevel and ResetLevel both adjust the state and
 * then go through GotoLevel, so every entry follows one path: flags, hero, logging, old content
 * out, new content in, then the GotoLevel event. A level that cannot be loaded ends that path
 * early, and Update brings back the level select on a later frame.
 */
#include "level/game_mgr.h"

#include <algorithm>
#include <exception>

#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"
#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "foundation/ui_dispatcher.h"
#include "level/config.h"
#include "level/player_collider.h"
#include "level/player_control.h"
#include "net/game_net_work_http.h"
#include "sdk/sdk_mgr.h"
#include "startup/asset_mgr.h"
#include "ui/message.h"
#include "ui/sound_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

namespace {

/// The chime of a passed level (content/audio/pass.json).
constexpr const char* kPassSound = "pass";

// Any mode number other than draw-line falls back to the trick mode's key.
const char* MaxLevelKey(int gameType) {
  return gameType == static_cast<int>(GameType::drawline) ? PrefsKeys::LineMaxLevel : PrefsKeys::MainMaxLevel;
}

}  // namespace

void GameMgr::Awake() {
  m_CurLevel = 1;
  m_MaxLevel = 1;
  m_AnsList.clear();
  // A missing table is a content fault: say so and play on without hints or locks.
  try {
    // A constructor that throws leaves the optional empty, which the hint and lock lookups treat
    // as having no records. Each table has its own try block, so losing one does not cost the
    // other.
    m_LevelNum.emplace();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameMgr: ") + e.what());
  }
  try {
    m_Hint.emplace();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GameMgr: ") + e.what());
  }
  Dispather::Instance()->AddEventListener<GameMgr, bool>(Config::StopGame, this, &GameMgr::StopGame);
}

void GameMgr::OnDestroy() {
  if (Dispather* bus = Dispather::Existing())
    bus->RemoveEventListener<GameMgr, bool>(Config::StopGame, this, &GameMgr::StopGame);
}

void GameMgr::Update() {
  if (!m_ReturnToSelect) return;
  // Cleared first, so one failed load leads to one return to the level select.
  m_ReturnToSelect = false;
  ReturnToLevelSelect();
}

void GameMgr::SetTables(std::optional<Level_NumData> levelNum, std::optional<Language_hintnumData> hint) {
  m_LevelNum = std::move(levelNum);
  m_Hint = std::move(hint);
}

void GameMgr::SetGameType(int idx) {
  m_GameType = idx;
  m_TopLevel = Config::TopLevel(gameType());
  int stored = PrefsUtil::GetInt(MaxLevelKey(idx), PrefsKeys::MaxLevelDefault);
  if (stored < 1) {
    // A damaged store must not lock the first level: progress starts over there.
    engine::Log::Warning(std::string("GameMgr: stored ") + MaxLevelKey(idx) + " " + std::to_string(stored) +
                         " is no level; starting from level 1");
    stored = 1;
  }
  // The stored value can be one past the top level once a mode is finished: 81 in trick mode
  // becomes 80 here, so the last level is offered instead of the end screen.
  m_CurLevel = m_MaxLevel = std::min(m_TopLevel, stored);
}

// Builds keys such as "main_Level_7"; the mode name keeps the two modes' hint counts apart.
std::string GameMgr::HintKey(int level) const {
  auto it = Config::GameDic.find(gameType());
  std::string mode = it == Config::GameDic.end() ? "main" : it->second;
  return mode + "_Level_" + std::to_string(level);
}

void GameMgr::GotoLevel(int level) {
  m_Idx = 0;
  // Must be cleared before PrepareTrickEntry, which sets it again for the entries that start with
  // an open door.
  m_OpenDoor = false;
  if (IsTrickMode()) level = PrepareTrickEntry(level);
  // Finishing trick level 80 asks for 81, which is above the top level and so becomes 999, the end
  // screen.
  m_CurLevel = level > m_TopLevel ? Config::EndLevel : level;
  // The jump allowance belongs to the level entered, not to the one left: unlimited jumps
  // granted on level 60 must not follow the hero onto the level chosen next.
  if (IsTrickMode()) ResetPlayer();
  if (m_CurLevel <= Config::EndLevel - 1 && !m_IsReset) LogEntry();
  m_IsReset = false;
  UIMgr::Instance()->ShowBlack();
  ExitGamePanel();
  // On failure the GotoLevel event is not sent, so its listeners never hear of a level without
  // content.
  if (!LoadLevelContent()) return;
  if (engine::GameObject* container = gameObject().parent()) {
    // A scroll still under way would carry the new level off its place again.
    if (auto* tweens = engine().GetSystem<engine::TweenSystem>()) tweens->Kill(container);
    container->transform().SetLocalPosition({0, 0, 0});
  }
  // An advertisement comes on levels 3, 6, 9 and so on. The end screen needs its own test because
  // 999 is also divisible by 3.
  if (m_CurLevel <= Config::EndLevel - 1 && m_CurLevel % 3 == 0) SDKMgr::ShowInterstitialAd();
  Dispather::Instance()->TriggerEvent(Config::GotoLevel);
}

int GameMgr::PrepareTrickEntry(int level) {
  // m_CurLevel is not yet assigned for this entry: it is still the level left, unless
  // GotoNextLevel has already advanced it. From 80 upwards the answers are kept.
  if (m_CurLevel < Config::MainTopLevel) m_AnsList = {};
  // With progress at exactly 40, choosing level 1 leads to level 40 with the open-door flag set.
  if (level == 1 && m_MaxLevel == 40) {
    level = 40;
    m_OpenDoor = true;
  } else if (level == 19 && !SoundMgr::Music()) {
    m_OpenDoor = true;
  }
  m_IsReset = false;
  // Read after the redirection, so an entry moved from 1 to 40 gets the hint count of level 40.
  m_HintNum = PrefsUtil::GetInt(HintKey(level), PrefsKeys::HintCountDefault);
  return level;
}

void GameMgr::LogEntry() {
  int id = m_CurLevel;
  if (m_CurLevel == m_MaxLevel) {
    // At the player's furthest level, draw-line numbers are shifted to stay apart from trick
    // levels: level 3 is reported as 1003.
    if (!IsTrickMode()) id = m_CurLevel + 1000;
    std::string firstKey = PrefsKeys::FirstInKey(m_MaxLevel);
    // The stored flag limits the first-entry event to one per key; the two events below go out on
    // each call.
    if (!PrefsUtil::GetBool(firstKey, PrefsKeys::FirstInDefault)) {
      GameNetWorkHttp::SendEventLevels(id, 1, 1);
      PrefsUtil::SetBool(firstKey, true);
    }
  }
  GameNetWorkHttp::SendEventLevels(id, 2, 1);
  GameNetWorkHttp::SendEventLevels(id, 3, PrefsUtil::GetInt(PrefsKeys::Light, PrefsKeys::LightDefault));
}

bool GameMgr::LoadLevelContent() {
  // The end screen is shared: finishing draw-line also loads it through the trick mode's folder
  // and name.
  GameType mode = m_CurLevel == Config::EndLevel ? GameType::maozi : gameType();
  std::string folder = Config::LevelFolder(mode, m_CurLevel);
  std::string name = Config::LevelName(mode, m_CurLevel);
  const engine::ObjectTemplate* level = AssetMgr::Instance()->LoadTemplate(folder, name);
  if (!level) {
    engine::Log::Error("GameMgr: no content for level " + std::to_string(m_CurLevel) + " (" + folder + name + ")");
    ReportMissingLevel();
    return false;
  }
  try {
    engine::Instantiate(engine(), *level, &gameObject());
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("GameMgr: the level " + name + " cannot be built: " + e.what());
  }
  ReportMissingLevel();
  return false;
}

void GameMgr::ReportMissingLevel() {
  Message message;
  message.MessageText = kMissingLevelText;
  UIDispatcher::Instance().Dispatch(UIDispatcher::Const_ShowMessageEvent, std::any(message));
  m_ReturnToSelect = true;
}

void GameMgr::ReturnToLevelSelect() {
  UIMgr* ui = UIMgr::Instance();
  ui->HideUI("StopPanel");
  ui->HideUI("HintPanel");
  ui->HideUI(PlayPanelName());
  ui->ShowUI("LevelPanel");
}

// Advances the level, stores new progress and enters. Passing trick level 80 gives 81, which is
// stored and then turned into 999 by GotoLevel. A call on the end screen does not count up; it
// hides the play panel and enters 999 again.
void GameMgr::GotoNextLevel() {
  // The pass is heard as well as seen (the entry fades the play area in).
  SoundMgr::PlayAudio(kPassSound, 1, "mp3");
  if (m_Player)
    if (auto* control = m_Player->GetComponent<PlayerControl>()) control->IgnoreHeldMoveKeys();
  UIMgr* ui = UIMgr::Instance();
  ui->HideUI("StopPanel");
  ui->HideUI("HintPanel");
  if (m_CurLevel > m_TopLevel)
    ui->HideUI(PlayPanelName());
  else
    ++m_CurLevel;
  // Level 48 is skipped, so passing 47 leads straight to 49.
  if (m_CurLevel == 48) m_CurLevel = 49;
  // The stored progress stops one past the last level; the end screen's number is no level.
  if (m_CurLevel > m_MaxLevel && m_CurLevel <= m_TopLevel + 1) {
    m_MaxLevel = m_CurLevel;
    PrefsUtil::SetInt(MaxLevelKey(m_GameType), m_MaxLevel);
  }
  GotoLevel(m_CurLevel);
}

void GameMgr::ResetLevel() {
  m_IsReset = true;
  m_Reset = true;
  // This lasts only in draw-line mode; a trick entry runs ResetPlayer, which allows movement
  // again.
  m_CanMove = false;
  GotoLevel(m_CurLevel);
  if (!IsTrickMode()) return;
  if (m_CurLevel == 49 && m_Player)
    if (auto* collider = m_Player->GetComponent<PlayerCollider>()) collider->m_CanDrag = false;
  // Has to follow GotoLevel, which clears the flag on entry.
  if (m_CurLevel == 24) m_OpenDoor = true;
}

void GameMgr::ResetPlayer() {
  // Only the hero is reset; a draw-line ball left from the other mode is not touched.
  engine::GameObject* hero = m_Player.Get();
  if (auto* control = hero ? hero->GetComponent<PlayerControl>() : nullptr) control->RestoreForEntry();
  m_CanMove = true;
  m_MoveDirection = 0;
  ResetJump();
}

// Reads m_CurLevel, so the new level must be set first. On level 60 a reset keeps unlimited jumps
// already won, while any other allowance drops to 1.
void GameMgr::ResetJump() {
  if (m_CurLevel == 5)
    m_CanJump = 2;
  else if (m_CurLevel == 60)
    m_CanJump = m_CanJump == kUnlimitedJumps ? kUnlimitedJumps : 1;
  else
    m_CanJump = 1;
  m_IsJump = false;
}

void GameMgr::ExitGamePanel() {
  // Destroy takes effect at the end of the frame, so the child list does not change under this
  // loop.
  for (auto& child : gameObject().children()) engine().Destroy(child.get());
}

void GameMgr::StopGame(bool stop) {
  // Level 38 ignores both stopping and resuming; the movement flag stays as it was.
  if (m_CurLevel != 38) m_CanMove = !stop;
}

void GameMgr::ChangeMoveSpeed(bool speedUp) {
  if (!m_Player) return;
  if (auto* control = m_Player->GetComponent<PlayerControl>())
    control->moveSpeed = speedUp ? PlayerControl::kFastSpeed : PlayerControl::kNormalSpeed;
}

void GameMgr::SetLevels(int idx) {
  // Changes the numbers and the stored progress only; no content is loaded until GotoLevel is
  // called.
  m_CurLevel = m_MaxLevel = idx;
  PrefsUtil::SetInt(PrefsKeys::MainMaxLevel, idx);
}

}  // namespace lumatoy
