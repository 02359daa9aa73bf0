/*
 * Checks single tweens: easing curves, timing, delays, loops, killing, time scale, colours,
 * transforms and paths. The fixture owns an engine with a TweenSystem and one object. Tests start
 * tweens through the static Tween functions, advance them by running frames, and compare the
 * target's state with values worked out by hand. Tweens live in the engine's TweenSystem, so a
 * test can drop the returned handle and the motion still goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// The smallest colour target a tween can drive. The colour is a public field, so a test can also
// change it behind the tween's back.
class Tint : public Component, public IColorTarget {
  LUMATOY_COMPONENT(Tint)
 public:
  Color TweenColor() const override { return m_Color; }
  void SetTweenColor(const Color& c) override { m_Color = c; }
  Color m_Color{1, 0, 0, 1};
};

/// Starts a tween from its Update, the way game components do.
class Starter : public Component {
  LUMATOY_COMPONENT(Starter)
 public:
  void Update() override {
    if (m_Done) return;
    // Set before the tween is made, so that later updates don't start another one.
    m_Done = true;
    Tween::LocalMoveX(transform(), 100, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
      m_EndedAt = engine().time().time();
    });
  }
  bool m_Done = false;
  float m_EndedAt = -1;
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    m_Engine.AddSystem<TweenSystem>();
    m_Object = m_Engine.CreateObject("Board");
  }
  // Steps of 0.25 s are exact in binary, so a tween of one second ends on the fourth frame without
  // rounding drift.
  void Run(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) m_Engine.Frame(dt);
  }
  float X() const { return m_Object->transform().localPosition().x; }
  TweenSystem& tweens() { return *m_Engine.GetSystem<TweenSystem>(); }

  Engine m_Engine;
  GameObject* m_Object;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
  struct Case { Ease ease; float half; };
  // The midpoints follow from the formulas: 0.5 squared is 0.25, cubed 0.125, and the Out curves
  // are one minus that. The InOut curves are symmetric and pass through 0.5.
  const Case cases[] = {{Ease::Linear, 0.5f},   {Ease::InQuad, 0.25f},  {Ease::OutQuad, 0.75f},
                        {Ease::InOutQuad, 0.5f}, {Ease::InCubic, 0.125f}, {Ease::OutCubic, 0.875f},
                        {Ease::InOutSine, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5);
    EXPECT_NEAR(EaseValue(c.ease, 2), 1, 1e-6) << "past the end clamps";
  }
  // Other tests leave the ease out and count on three quarters of the way at half time, so the
  // default is pinned here.
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, LinearTweenTracksTimeAndCompletesOnceAtTheEnd) {
  int completions = 0;
  Tween t = Tween::LocalMoveX(m_Object->transform(), 100, 1).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  const float expected[] = {25, 50, 75, 100};
  for (float x : expected) {
    // Checked before each frame, so the one completion has to come with the fourth frame and no
    // sooner.
    EXPECT_EQ(completions, 0);
    Run(1);
    EXPECT_NEAR(X(), x, 1e-3);
  }
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  // Running on past the end shows that a finished tween neither fires again nor moves its target.
  Run(3);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(X(), 100, 1e-3);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tween::LocalMoveY(m_Object->transform(), 100, 1);
  Run(2);
  EXPECT_NEAR(m_Object->transform().localPosition().y, 75, 1e-3);
}

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromTheNextFrame) {
  auto* starter = m_Object->AddComponent<Starter>();
  Run(4, 0.25f);  // made in frame 1 at time 0.25; 0.5 s later is frame 3
  // Made at 0.25 s and lasting 0.5 s, it ends at 0.75 s. Had the frame that made it counted too,
  // the end would be at 0.5 s.
  EXPECT_NEAR(starter->m_EndedAt, 0.75f, 1e-4);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheDelayEnds) {
  Tween::LocalMoveX(m_Object->transform(), 100, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(1);
  m_Object->transform().SetLocalPosition({60, 0, 0});  // moved during the delay
  Run(1);
  EXPECT_NEAR(X(), 60, 1e-3);
  // From 60 to 100 the halfway point is 80. A start value read when the tween was made would be 0
  // and give 50.
  Run(2);
  EXPECT_NEAR(X(), 80, 1e-3) << "halfway from 60, where it stood when the delay ended";
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
  struct Case { int loops; LoopType type; float at1_5; float atEnd; bool completes; };
  // At 1.5 s each row is at 5: a restart is halfway up again, a yoyo halfway back down. The atEnd
  // value is compared only for rows that complete.
  const Case cases[] = {{3, LoopType::Restart, 5, 10, true},
                        {2, LoopType::Yoyo, 5, 0, true},
                        {-1, LoopType::Yoyo, 5, 0, false},
                        {-1, LoopType::Restart, 5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    GameObject* o = m_Engine.CreateObject("Looper");
    bool done = false;
    Tween::LocalMoveX(o->transform(), 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
      done = true;
    });
    Run(6);
    EXPECT_NEAR(o->transform().localPosition().x, c.at1_5, 1e-3);
    Run(6);  // t = 3
    if (c.completes) {
      EXPECT_NEAR(o->transform().localPosition().x, c.atEnd, 1e-3);
    }
    // Another 100 s show that the endless rows really don't end.
    Run(400);
    EXPECT_EQ(done, c.completes);
    EXPECT_EQ(tweens().IsTweening(o), !c.completes);
    // Removing the object also ends an endless tween, so it doesn't run on into the next case.
    m_Engine.DestroyImmediate(o);
  }
}

TEST_F(TweenTest, KillByTargetStopsOrCompletes) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    // The first round leaves the object at 50, so the second needs a fresh start from the origin.
    m_Object->transform().SetLocalPosition({});
    int completions = 0;
    Tween::LocalMoveX(m_Object->transform(), 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween::Scale(m_Object->transform(), 3, 1);
    GameObject* other = m_Engine.CreateObject("Other");
    Tween::LocalMoveX(other->transform(), 100, 1).SetEase(Ease::Linear);
    Run(2);
    // The count is 2 because the move and the scale both target this object. Without complete, x
    // stays at the 50 reached so far and OnComplete isn't called. With it, x jumps to 100 and the
    // callback runs once.
    EXPECT_EQ(tweens().Kill(m_Object, complete), 2);
    Run(2);
    EXPECT_NEAR(X(), complete ? 100 : 50, 1e-3);
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_FALSE(tweens().IsTweening(m_Object));
    EXPECT_NEAR(other->transform().localPosition().x, 100, 1e-3) << "other objects go on";
    m_Engine.DestroyImmediate(other);
  }
}

TEST_F(TweenTest, TimeScaleDrivesScaledTweensOnly) {
  GameObject* ui = m_Engine.CreateObject("Panel");
  Tween::LocalMoveX(m_Object->transform(), 100, 1).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on unscaled time, so it moves on while the time scale is 0.
  Tween::LocalMoveX(ui->transform(), 100, 1).SetEase(Ease::Linear).SetUpdate(true);
  m_Engine.time().SetTimeScale(0);
  Run(2);
  EXPECT_NEAR(X(), 0, 1e-3);
  EXPECT_NEAR(ui->transform().localPosition().x, 50, 1e-3);
  m_Engine.time().SetTimeScale(2);
  // One frame at scale 2 is 0.5 s for the scaled tween, from 0 to 50, but still 0.25 s for the
  // other, from 50 to 75.
  Run(1);
  EXPECT_NEAR(X(), 50, 1e-3);
  EXPECT_NEAR(ui->transform().localPosition().x, 75, 1e-3);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  bool completed = false;
  GameObject* doomed = m_Engine.CreateObject("Doomed");
  auto* tint = m_Object->AddComponent<Tint>();
  Tween::Move(doomed->transform(), {100, 100, 0}, 1).OnComplete([&] { completed = true; });
  Tween::Fade(*tint, 0, 1).OnComplete([&] { completed = true; });
  Run(1);
  // Two kinds of target go away here: a whole object, and a single component whose object lives
  // on. Both tweens must end without calling OnComplete and leave no entry behind.
  m_Engine.Destroy(doomed);
  m_Engine.DestroyImmediate(tint);
  Run(8);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, ColourAndFade) {
  auto* tint = m_Object->AddComponent<Tint>();
  Tween::ToColor(*tint, Color{0, 0, 1, 1}, 1).SetEase(Ease::Linear);
  Run(2);
  EXPECT_NEAR(tint->m_Color.r, 0.5f, 1e-4);
  EXPECT_NEAR(tint->m_Color.b, 0.5f, 1e-4);
  Run(2);
  Tween::Fade(*tint, 0, 1).SetEase(Ease::Linear);
  // Green is changed after the fade is made. A fade that wrote back a colour stored at that moment
  // would reset it to 0.
  tint->m_Color.g = 0.3f;
  Run(2);
  EXPECT_NEAR(tint->m_Color.a, 0.5f, 1e-4);
  EXPECT_NEAR(tint->m_Color.g, 0.3f, 1e-4) << "a fade leaves the colour channels alone";
}

TEST_F(TweenTest, WorldMoveRotationAndScaleUnderAParent) {
  GameObject* parent = m_Engine.CreateObject("Parent");
  parent->transform().SetLocalPosition({100, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  m_Object->SetParent(parent);
  // The targets are in world space, while the parent is shifted by 100 and turned by 90 degrees.
  // World (100, 50) is therefore local (50, 0), and a world rotation of 180 is a local one of 90,
  // so mixing up the two spaces fails the checks.
  Tween::Move(m_Object->transform(), {100, 50, 0}, 1);
  Tween::RotateZ(m_Object->transform(), 180, 1);
  Tween::Scale(m_Object->transform(), Vec3{2, 3, 1}, 1);
  Run(4);
  Vec3 world = m_Object->transform().position();
  EXPECT_NEAR(world.x, 100, 1e-3);
  EXPECT_NEAR(world.y, 50, 1e-3);
  EXPECT_NEAR(m_Object->transform().WorldRotationZ(), 180, 1e-3);
  EXPECT_EQ(m_Object->transform().localScale(), (Vec3{2, 3, 1}));
}

TEST_F(TweenTest, RotationTakesTheShortWayAndLandsOnTheAngleAsked) {
  m_Object->transform().SetLocalEulerAngles({0, 0, 350});
  Tween::LocalRotate(m_Object->transform(), {0, 0, 10}, 1).SetEase(Ease::Linear);
  Run(2);
  // The short way from 350 to 10 is 20 degrees forward, so halfway is 360. The end is then the
  // asked 10, not 370.
  EXPECT_NEAR(m_Object->transform().localEulerAngles().z, 360, 1e-3);
  Run(2);
  EXPECT_NEAR(m_Object->transform().localEulerAngles().z, 10, 1e-4);

  // FastBeyond360 goes the full distance from 10 to 370, with 190 halfway. The short way would not
  // turn at all.
  Tween::LocalRotate(m_Object->transform(), {0, 0, 370}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Run(2);
  EXPECT_NEAR(m_Object->transform().localEulerAngles().z, 190, 1e-3);
}

// The object's own position is the path's start, so two points make two legs of 100 units each. At
// 2 s for the whole path, every two frames cover 50 units.
TEST_F(TweenTest, PathRunsThroughPointsAtEvenSpeedAndLoops) {
  std::vector<Vec3> points{{100, 0, 0}, {100, 100, 0}};
  Tween::LocalPath(m_Object->transform(), points, 2).SetEase(Ease::Linear).SetLoops(-1);
  struct Step { float x, y; };
  // At the end of a pass an endless restart is already back at the start.
  const Step steps[] = {{50, 0}, {100, 0}, {100, 50}, {0, 0}, {50, 0}};
  for (const Step& s : steps) {
    Run(2);
    EXPECT_NEAR(X(), s.x, 1e-3);
    EXPECT_NEAR(m_Object->transform().localPosition().y, s.y, 1e-3);
  }
}

TEST_F(TweenTest, CallbacksMayChainAndKillDuringTheWalk) {
  GameObject* other = m_Engine.CreateObject("Other");
  Tween::LocalMoveX(other->transform(), 100, 1);
  Tween::LocalMoveX(m_Object->transform(), 50, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    // Kills one tween and adds another while the system is still busy with its own list, which
    // must survive both.
    tweens().Kill(other);
    Tween::LocalMoveX(m_Object->transform(), 0, 0.5f).SetEase(Ease::Linear);
  });
  Run(2);
  EXPECT_NEAR(X(), 50, 1e-3);
  // Read after the kill instead of worked out, so the check doesn't depend on whether the other
  // tween was moved in that last frame before it was killed.
  float otherX = other->transform().localPosition().x;
  Run(1);
  EXPECT_NEAR(X(), 25, 1e-3);
  Run(1);
  EXPECT_NEAR(X(), 0, 1e-3);
  EXPECT_EQ(other->transform().localPosition().x, otherX);
}

TEST(TweenErrorsTest, BadRequestsAreRefusedWithALogLine) {
  std::vector<std::string> lines;
  int token = Log::AddListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
  {
    Engine engine;  // no TweenSystem
    GameObject* o = engine.CreateObject("Lonely");
    // Without the system the result is an empty tween. The calls chained on it do nothing, so the
    // whole line logs only once.
    Tween t = Tween::LocalMoveX(o->transform(), 1, 1).SetLoops(2).OnComplete([] {});
    EXPECT_FALSE(t);
    EXPECT_FALSE(t.IsActive());
    engine.Frame(0.1f);
  }
  EXPECT_EQ(lines.size(), 1u);
  {
    Engine engine;
    engine.AddSystem<TweenSystem>();
    GameObject* o = engine.CreateObject("Walker");
    // A path without points is refused, which adds the second log line.
    EXPECT_FALSE(Tween::LocalPath(o->transform(), {}, 1));
    Tween negative = Tween::LocalMoveX(o->transform(), 10, -3).SetDelay(-1);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_TRUE(negative.IsComplete()) << "a negative duration counts as none";
    EXPECT_NEAR(o->transform().localPosition().x, 10, 1e-4);
  }
  // Still only two lines: the negative duration and delay were accepted without a message.
  EXPECT_EQ(lines.size(), 2u);
  Log::RemoveListener(token);
}

}  // namespace
}  // namespace engine
