#pragma once
// The level-wide controller of the levels solved outside the screen: not touching the phone (8),
// standing still (31), the door found open on entry (19, 24, 40), the hero passing a line (37),
// the media volume (57), objects that sink and rise on entry (59, 69, 72, 77), turning the phone
// over (62), a two-finger pinch (67), the screen brightness (70), the swipe strip with its moving
// boards (74) and the phone lying face up (78). It sits on the level's template; `list` names the
// level's linked objects (see docs/tricks.md for what each level puts there).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/pointer_events.h"
#include "engine/platform/device.h"
#include "engine/tween/tween.h"

namespace lumatoy {

class LevelSpecial : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  LUMATOY_COMPONENT(LevelSpecial)
 public:
  void Reflect(engine::FieldVisitor& v) override;
  /// Reads the level number and listens for "PlayerMove".
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  /// A hero control was pressed (levels 15 and 31 raise it).
  void PlayerMove(int idx);
  /// Level 74: one 6-second out-and-back cycle of the first board (list[1]).
  void FirstBoard();
  /// Level 74: one 12-second rectangle of the second board (list[2]).
  void SecendBoard();

  std::vector<engine::Ref<engine::GameObject>> list;

  // ---- per-level numbers ----
  /// Seconds without a touch before level 8 opens.
  static constexpr float kUntouchedSeconds = 5;
  /// Level 31: when the chaser shows, its reference, the third object, the chaser's jump onto
  /// the reference, the chase, and the door.
  static constexpr float kShowChaser = 1, kShowReference = 2, kShowThird = 3, kPlaceChaser = 4,
                         kChase = 5, kStillOpens = 8;
  static constexpr float kChaseSpeed = 500;
  static constexpr float kRevealX = 1400;
  /// Level 57: one volume step moves the two objects by this much; four steps in all.
  static constexpr float kVolumeStepHeight = 120;
  static constexpr int kVolumeSteps = 4;
  /// Levels 59 and 69: pause after the entry tween, then the rise to kRiseY.
  static constexpr float kRisePause = 3, kRiseY = 1364, kRiseSeconds = 2.5f;
  static constexpr float kHeroGravity = 3, kTurnSeconds = 0.1f;
  static constexpr float kPinchFactor = 0.1f;
  /// Level 70: below this brightness the hidden object shows.
  static constexpr int kDarkBrightness = 2;
  /// Level 74: the swipe that turns a page, the page width and the snap.
  static constexpr float kSwipeDistance = 840, kPageWidth = 2040, kSnapSeconds = 0.2f;
  static constexpr int kLastPage = 2;
  static constexpr float kFirstBoardCycle = 6, kSecondBoardCycle = 12;

  // Public for the level's own tests and tools; the engine sets them, nothing else should.
  int m_CurLevel = 0;
  bool isLeft = false;
  float max = 3.7f;
  float min = 0;
  float current = 0;
  float last = -1;
  float time = 0;
  float firstTime = 0;
  float secendTime = 0;
  float firstX = 0;
  float m_Num = 0;
  float m_StartX = 0;
  int idx = 0;
  bool isMove = false;
  bool isOpen = false;
  bool phoneLeft = false;
  engine::Vec3 pos;
  engine::Vec3 pos2;

 private:
  engine::GameObject* Linked(size_t index) const;
  void Show(size_t index, bool visible) const;
  engine::Device* device() const;
  /// The hero, when one is playing.
  engine::GameObject* Hero() const;
  /// What the phone reports now; Unknown without a device.
  engine::DeviceOrientation Orientation() const;

  /// Levels 19, 24 and 40: hides the linked objects when the door is to be found open.
  bool StartOpened();
  void StartSink();
  void StartStrip();

  void WatchUntouched();
  void WatchStillness();
  void WatchReveal();
  void WatchVolume();
  void WatchRise();
  void WatchTurn();
  void WatchPinch();
  void WatchBrightness();
  void WatchBoards();
  void WatchFaceUp();

  void Chase(engine::GameObject& chaser);
  void TurnHero(float gravity, float angle);
  void ApplyPinch(float distance);

  /// Level 62: the hero's turn under way and the rotation it goes to.
  engine::Tween m_Turn;
  float m_TurnAngle = 0;
};

}  // namespace lumatoy
