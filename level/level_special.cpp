/*
 * Runs the level-wide trick chosen by the level number. Awake stores that number and subscribes to
 * the PlayerMove event, Start records starting places or launches the entry tween, and Update
 * calls the one watch that belongs to the level. The watches share fields such as time, isMove and
 * pos, whose meaning therefore depends on the level.
 */
#include "level/level_special.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "level/level_content.h"

namespace lumatoy {

void LevelSpecial::Reflect(engine::FieldVisitor& v) {
  v.Field("max", max);
  v.Field("min", min);
  v.Field("list", list);
}

void LevelSpecial::Awake() {
  m_CurLevel = GameMgr::Instance()->m_CurLevel;
  Dispather::Instance()->AddEventListener<LevelSpecial, int>(Config::PlayerMove, this,
                                                             &LevelSpecial::PlayerMove);
}

void LevelSpecial::OnDestroy() {
  // Must match the subscription made in Awake, or the dispatcher would keep a pointer to a
  // destroyed component.
  Dispather::Instance()->RemoveEventListener<LevelSpecial, int>(Config::PlayerMove, this,
                                                                &LevelSpecial::PlayerMove);
}

void LevelSpecial::PlayerMove(int) {
  // Level 31 reads isMove as "the hero has moved"; on levels 59 and 69 the entry tween sets it to
  // start the pause before the rise.
  if (m_CurLevel == 31) isMove = true;
}

engine::GameObject* LevelSpecial::Linked(size_t index) const {
  // An index past the end gives null just like an empty reference, so callers need a single test
  // for an unlinked object.
  return index < list.size() ? list[index].Get() : nullptr;
}

void LevelSpecial::Show(size_t index, bool visible) const {
  if (engine::GameObject* object = Linked(index)) object->SetActive(visible);
}

engine::Device* LevelSpecial::device() const { return engine().GetSystem<engine::Device>(); }

engine::DeviceOrientation LevelSpecial::Orientation() const {
  const engine::Device* d = device();
  return d ? d->orientation() : engine::DeviceOrientation::Unknown;
}

engine::GameObject* LevelSpecial::Hero() const { return GameMgr::Instance()->m_Player.Get(); }

void LevelSpecial::Start() {
  if ((m_CurLevel == 19 || m_CurLevel == 24 || m_CurLevel == 40) && StartOpened()) return;
  switch (m_CurLevel) {
    case 8:
      time = 0;
      break;
    case 57:
      // Both starting places are kept because WatchVolume computes each position from them, so
      // repeated frames do not add up.
      if (Linked(0)) pos = Linked(0)->transform().position();
      if (Linked(1)) pos2 = Linked(1)->transform().position();
      break;
    case 59:
    case 69:
    case 72:
    case 77:
      StartSink();
      break;
    case 74:
      StartStrip();
      break;
    default:
      break;
  }
  // The side held at the start becomes the home side for WatchTurn; anything but LandscapeLeft,
  // Unknown included, counts as right.
  phoneLeft = Orientation() == engine::DeviceOrientation::LandscapeLeft;
}

bool LevelSpecial::StartOpened() {
  GameMgr& game = *GameMgr::Instance();
  if (!game.m_OpenDoor) return false;
  for (size_t i = 0; i < list.size(); ++i) Show(i, false);
  // Uses the flag up, so the same request is not answered twice.
  game.m_OpenDoor = false;
  phoneLeft = Orientation() == engine::DeviceOrientation::LandscapeLeft;
  return true;
}

void LevelSpecial::Update() {
  if (LeavingScene(gameObject())) return;
  // Levels 72 and 77 have no case: their work ends with the tween from Start.
  switch (m_CurLevel) {
    case 8:
      WatchUntouched();
      break;
    case 31:
      WatchStillness();
      break;
    case 37:
      WatchReveal();
      break;
    case 57:
      WatchVolume();
      break;
    case 59:
    case 69:
      WatchRise();
      break;
    case 62:
      WatchTurn();
      break;
    case 67:
      WatchPinch();
      break;
    case 70:
      WatchBrightness();
      break;
    case 74:
      WatchBoards();
      break;
    case 78:
      WatchFaceUp();
      break;
    default:
      break;
  }
}

}  // namespace lumatoy
