// LevelSpecial's per-frame watches of time, touches and the hero.

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "level/game_mgr.h"
#include "level/level_special.h"

namespace lumatoy {

namespace {

float FrameTime(const engine::Engine& engine) { return engine.time().deltaTime(); }

// The touch list can still hold a finger in its Ended or Canceled phase, so presence in the list
// is not enough.
bool Down(const engine::Touch& touch) {
  return touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
}

/// Fingers on the screen now: a finger lifted this frame no longer counts.
int FingersDown(const engine::Input* input) {
  int count = 0;
  if (input)
    for (const engine::Touch& touch : input->touches()) count += Down(touch) ? 1 : 0;
  return count;
}

}  // namespace

void LevelSpecial::WatchUntouched() {
  time += FrameTime(engine());
  // Zeroed after the addition, so a finger held down keeps the count at 0; isOpen then limits the
  // opening to one call.
  if (FingersDown(engine().GetSystem<engine::Input>()) > 0) time = 0;
  if (time >= kUntouchedSeconds && !isOpen) {
    isOpen = true;
    GameMgr::Instance()->OpenDoor(true);
  }
}

void LevelSpecial::WatchStillness() {
  // Once set, by a hero control or by the door opening below, this ends the level's timeline for
  // good and keeps the chaser hidden.
  if (isMove) {
    Show(0, false);
    return;
  }
  time += FrameTime(engine());
  engine::GameObject* chaser = Linked(0);
  // The stages are tested from latest to earliest, so one runs per frame: at 4.5 seconds the
  // chaser is placed, at 6 it chases.
  if (time >= kStillOpens) {
    Show(0, false);
    GameMgr::Instance()->OpenDoor(true);
    isMove = true;
  } else if (time >= kChase) {
    if (chaser) Chase(*chaser);
  } else if (time >= kPlaceChaser) {
    if (chaser && Linked(1))
      chaser->transform().SetPosition(Linked(1)->transform().position() + engine::Vec3{0, 120, 0});
  } else if (time >= kShowThird) {
    Show(2, true);
  } else if (time >= kShowReference) {
    Show(1, true);
  } else if (time >= kShowChaser) {
    Show(0, true);
  }
}

void LevelSpecial::Chase(engine::GameObject& chaser) {
  engine::GameObject* hero = Hero();
  if (!hero) return;
  engine::Vec3 from = chaser.transform().position();
  // Aims at the hero's x but at the chaser's own height, so the chaser does not climb or fall.
  engine::Vec3 to{hero->transform().position().x, from.y, 0};
  engine::Vec3 way = to - from;
  float reach = kChaseSpeed * FrameTime(engine());
  float length = way.Length();
  // A target within this frame's reach is taken exactly, which avoids overshooting and dividing by
  // zero. At 500 a second, a frame of 0.02 seconds reaches 10.
  chaser.transform().SetPosition(length <= reach || length == 0 ? to
                                                                : from + way * (reach / length));
}

void LevelSpecial::WatchReveal() {
  engine::GameObject* hero = Hero();
  // There is no hiding branch, so the object stays visible after the hero walks back.
  if (hero && hero->transform().position().x > kRevealX) Show(0, true);
}

void LevelSpecial::WatchTurn() {
  using engine::DeviceOrientation;
  DeviceOrientation now = Orientation();
  DeviceOrientation home =
      phoneLeft ? DeviceOrientation::LandscapeLeft : DeviceOrientation::LandscapeRight;
  DeviceOrientation other =
      phoneLeft ? DeviceOrientation::LandscapeRight : DeviceOrientation::LandscapeLeft;
  if (now == home) {
    TurnHero(kHeroGravity, 0);
    isLeft = false;
  } else if (now == other || isLeft) {
    TurnHero(-kHeroGravity, 180);
    isLeft = true;
  }
}

void LevelSpecial::TurnHero(float gravity, float angle) {
  engine::GameObject* hero = Hero();
  if (!hero) return;
  // Gravity is set on each call, before the early returns, which concern only the rotation.
  if (auto* body = hero->GetComponent<engine::Rigidbody2D>()) body->SetGravityScale(gravity);
  // One turn per change of side, not one a frame; a hero turned by anything else (a level
  // entry straightens it) is turned again.
  if (m_Turn.IsActive() && m_TurnAngle == angle) return;
  // The remainder compares angles around the circle: -180 and 180 differ by a full turn and count
  // as equal.
  if (std::fabs(std::remainder(hero->transform().localEulerAngles().z - angle, 360.0f)) < 0.01f)
    return;
  m_TurnAngle = angle;
  m_Turn = engine::Tween::LocalRotate(hero->transform(), {0, 0, angle}, kTurnSeconds);
}

void LevelSpecial::WatchPinch() {
  const auto* input = engine().GetSystem<engine::Input>();
  // Also covers a missing input system, which counts as zero fingers, so input is not null below.
  // Resetting last makes the next pinch start from its own distance.
  if (FingersDown(input) != 2) {
    last = -1;
    return;
  }
  const engine::Touch* fingers[2] = {};
  int found = 0;
  // Exactly two touches pass Down here, as just counted, so the array of two is filled and not
  // overrun.
  for (const engine::Touch& touch : input->touches())
    if (Down(touch)) fingers[found++] = &touch;
  ApplyPinch(engine::Vec2::Distance(fingers[0]->position, fingers[1]->position));
}

void LevelSpecial::ApplyPinch(float distance) {
  // The first frame of a pinch gives a change of 0, so the scale does not jump.
  if (last == -1) last = distance;
  float k = distance - last;
  if (current + k > max)
    k = max - current;
  else if (current + k < min)
    k = min - current;
  // The factor applies after the limit. With current at 0 and max at 3.7, spreading by 20 is cut
  // to 3.7 and then adds 0.37 to the scale.
  k *= kPinchFactor;
  last = distance;
  engine::GameObject* hero = Hero();
  if (!hero) return;
  engine::Vec3 scale = hero->transform().localScale();
  hero->transform().SetLocalScale({scale.x + k, scale.y + k, scale.z});
  current += k;
}

// Without a device the orientation is Unknown, so the object stays visible.
void LevelSpecial::WatchFaceUp() { Show(0, Orientation() != engine::DeviceOrientation::FaceUp); }

}  // namespace lumatoy
