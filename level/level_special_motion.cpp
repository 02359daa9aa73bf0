// LevelSpecial's tweened objects: the entry sink of 59, 69, 72 and 77 with the later rise of 59
// and 69, and the swipe strip and moving boards of 74.

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_system.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "level/level_special.h"

namespace lumatoy {

namespace {

// One row per sinking level: the target is either a distance below the hero's start height or a
// fixed local y.
struct SinkPlan {
  int level;
  float belowStart;  ///< under the hero's start height; unused when `fixedY` is set
  bool fixed;
  float fixedY;
  float seconds;
};

constexpr SinkPlan kSinks[] = {
    {59, 120, false, 0, 2.5f},
    {69, 240, false, 0, 2.5f},
    {72, 240, false, 0, 7},
    {77, 0, true, 234, 1.5f},
};

/// The hero's start height in the space of `object`'s parent: the start point is a world
/// place, the tween moves the object in its parent.
float StartHeightIn(const engine::GameObject& object) {
  // Without a parent, local and world space are the same, so the start height is used as it is.
  const engine::Transform* parent = object.transform().parent();
  engine::Vec2 start = Config::StarPos.xy();
  return parent ? parent->InverseTransformPoint(start).y : start.y;
}

}  // namespace

void LevelSpecial::StartSink() {
  engine::GameObject* object = Linked(0);
  if (!object) return;
  for (const SinkPlan& plan : kSinks) {
    if (plan.level != m_CurLevel) continue;
    // With a start height of 500 in the parent's space, level 59 sinks to 380 and level 69 to 260;
    // level 77 goes to 234 whatever the start height.
    float target = plan.fixed ? plan.fixedY : StartHeightIn(*object) - plan.belowStart;
    // The tween can outlive this component, so the callback holds a Ref and tests it rather than
    // using a bare this.
    engine::Ref<LevelSpecial> self = this;
    engine::Tween::LocalMoveY(object->transform(), target, plan.seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
          if (self) self->isMove = true;
        });
  }
}

// Waits for the entry tween to set isMove, then counts three seconds before the rise.
void LevelSpecial::WatchRise() {
  if (!isMove) return;
  time += engine().time().deltaTime();
  if (time < kRisePause) return;
  // Cleared before the tween is launched, so the rise starts once and not again on later frames.
  isMove = false;
  time = 0;
  engine::GameObject* object = Linked(0);
  if (!object) return;
  // Copied into a local so that the callback needs nothing from this component when the rise ends.
  bool opens = m_CurLevel == 69;
  engine::Tween::LocalMoveY(object->transform(), kRiseY, kRiseSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([opens] {
        if (opens) GameMgr::Instance()->OpenDoor(true);
      });
}

void LevelSpecial::StartStrip() {
  // The strip is dragged and snapped in its parent's space, so its start is kept there too.
  if (engine::GameObject* strip = Linked(0)) firstX = strip->transform().localPosition().x;
  // Both timers begin at a full cycle, so the first Update starts the boards without a wait.
  firstTime = kFirstBoardCycle;
  secendTime = kSecondBoardCycle;
}

void LevelSpecial::WatchBoards() {
  float dt = engine().time().deltaTime();
  firstTime += dt;
  secendTime += dt;
  // The cycle must last as long as the sequence in FirstBoard, 1 + 2 + 1 + 2 = 6 seconds.
  // Restarted earlier, the board would be read halfway and its path would shift.
  if (firstTime >= kFirstBoardCycle) {
    FirstBoard();
    firstTime = 0;
  }
  if (secendTime >= kSecondBoardCycle) {
    SecendBoard();
    secendTime = 0;
  }
}

void LevelSpecial::FirstBoard() {
  engine::GameObject* board = Linked(1);
  if (!board) return;
  engine::Transform& t = board->transform();
  float x = t.localPosition().x;
  engine::Sequence::Create(engine())
      .Append(engine::Tween::LocalMoveX(t, x + 360, 2).SetDelay(1).SetEase(engine::Ease::Linear))
      .Append(engine::Tween::LocalMoveX(t, x, 2).SetDelay(1).SetEase(engine::Ease::Linear))
      .SetTarget(*board);
}

void LevelSpecial::SecendBoard() {
  engine::GameObject* board = Linked(2);
  if (!board) return;
  engine::Transform& t = board->transform();
  // The corner is read once and each leg aims at a place computed from it: 480 left, 240 down,
  // back up, back right. Four legs of 1 + 2 seconds make the 12-second cycle.
  engine::Vec3 at = t.localPosition();
  engine::Sequence::Create(engine())
      .Append(engine::Tween::LocalMoveX(t, at.x - 480, 2).SetDelay(1).SetEase(engine::Ease::Linear))
      .Append(engine::Tween::LocalMoveY(t, at.y - 240, 2).SetDelay(1).SetEase(engine::Ease::Linear))
      .Append(engine::Tween::LocalMoveY(t, at.y, 2).SetDelay(1))
      .Append(engine::Tween::LocalMoveX(t, at.x, 2).SetDelay(1))
      .SetTarget(*board);
}

void LevelSpecial::OnBeginDrag(engine::PointerEventData& e) {
  if (m_CurLevel != 74) return;
  // m_StartX stays for the whole swipe, while m_Num follows the pointer from event to event.
  m_Num = m_StartX = e.position.x;
}

void LevelSpecial::OnDrag(engine::PointerEventData& e) {
  if (m_CurLevel != 74) return;
  if (engine::GameObject* strip = Linked(0)) {
    engine::Vec3 p = strip->transform().localPosition();
    // Moves the strip by the change since the last event: a pointer going from 300 to 320 shifts
    // it by 20.
    strip->transform().SetLocalPosition({p.x + e.position.x - m_Num, p.y, p.z});
  }
  m_Num = e.position.x;
}

void LevelSpecial::OnEndDrag(engine::PointerEventData& e) {
  if (m_CurLevel != 74) return;
  GameMgr& game = *GameMgr::Instance();
  idx = game.m_Idx;
  float swipe = e.position.x - m_StartX;
  // A shorter swipe leaves the page as it was, and the tween below brings the strip back to it.
  if (std::fabs(swipe) >= kSwipeDistance) {
    // Swiping left goes to the next page, right to the previous one, held within 0 and kLastPage.
    idx = swipe < 0 ? std::min(idx + 1, kLastPage) : std::max(idx - 1, 0);
    game.m_Idx = idx;
  }
  engine::GameObject* strip = Linked(0);
  if (!strip) return;
  // Ends tweens still running on the strip, so that an earlier snap does not pull against the new
  // one.
  if (auto* tweens = engine().GetSystem<engine::TweenSystem>()) tweens->Kill(strip);
  // With firstX = 0, page 2 lies at -4080.
  engine::Tween::LocalMoveX(strip->transform(), firstX - idx * kPageWidth, kSnapSeconds);
}

}  // namespace lumatoy
