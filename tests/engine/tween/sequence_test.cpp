/*
 * Checks sequences, which play tweens, pauses and callbacks on one shared timeline. Each test
 * composes a sequence first, then steps the engine by fixed frames and compares the board's
 * position or a log of callbacks with the values worked out for that moment. The tests also cover
 * loops, killed or destroyed targets, and parts that a sequence must refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() {
    m_Engine.AddSystem<TweenSystem>();
    m_Board = m_Engine.CreateObject("Board");
  }
  // A step of 0.25 is exact in binary, so four frames add up to exactly one second and checks can
  // sit right on a part's boundary.
  void Run(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) m_Engine.Frame(dt);
  }
  Vec3 P() const { return m_Board->transform().localPosition(); }
  // Linear easing keeps expected positions proportional to time.
  Tween MoveX(float to, float seconds) {
    return Tween::LocalMoveX(m_Board->transform(), to, seconds).SetEase(Ease::Linear);
  }

  Engine m_Engine;
  GameObject* m_Board;
};

TEST_F(SequenceTest, AppendedPartsWithDelaysRunOneAfterAnother) {
  // Out 360 and back, each after a 1 s pause: one cycle lasts 6 s.
  bool done = false;
  Sequence s = Sequence::Create(m_Engine)
                   .Append(MoveX(360, 2).SetDelay(1))
                   .Append(MoveX(0, 2).SetDelay(1))
                   .OnComplete([&] { done = true; });
  // One value per second: pause, halfway out, arrived, pause, halfway back, home. The check of
  // done before each step proves that completion waits for the sixth second.
  const float expected[] = {0, 180, 360, 360, 180, 0};
  for (float x : expected) {
    EXPECT_FALSE(done);
    Run(4);
    EXPECT_NEAR(P().x, x, 1e-3);
  }
  EXPECT_TRUE(done);
  EXPECT_NEAR(s.Duration(), 6, 1e-5);
}

TEST_F(SequenceTest, EachPartStartsFromWhereThePreviousLeftOff) {
  Tween::LocalMoveY(m_Board->transform(), 0, 0);  // a no-op neighbour must not disturb
  // The parts are all made while the board is at the origin. If they read their start then, the
  // return moves would go from 0 to 0, so each must read it when its turn comes.
  Sequence::Create(m_Engine)
      .Append(MoveX(-480, 1))
      .Append(Tween::LocalMoveY(m_Board->transform(), -240, 1).SetEase(Ease::Linear))
      .Append(Tween::LocalMoveY(m_Board->transform(), 0, 1))
      .Append(Tween::LocalMoveX(m_Board->transform(), 0, 1));
  Run(4);
  EXPECT_NEAR(P().x, -480, 1e-3);
  Run(2);
  EXPECT_NEAR(P().y, -120, 1e-3);
  Run(2);
  Run(2);  // half of the y return, default ease: 3/4 of the way from -240
  EXPECT_NEAR(P().y, -60, 1e-3);
  Run(6);
  EXPECT_NEAR(P().x, 0, 1e-3);
  EXPECT_NEAR(P().y, 0, 1e-3);
}

// Times in the sequence: the joined move starts with the one before it and ends at 0.5 s, the move
// ends at 1 s and the pause at 2 s. InsertCallback takes a time from the sequence's start, so it
// fires at 0.25 s although it is added last.
TEST_F(SequenceTest, JoinIntervalAndCallbacksKeepTheirPlaces) {
  std::vector<std::string> log;
  GameObject* other = m_Engine.CreateObject("Other");
  Sequence::Create(m_Engine)
      .AppendCallback([&] { log.push_back("start"); })
      .Append(MoveX(100, 1).OnComplete([&] { log.push_back("moved"); }))
      .Join(Tween::LocalMoveY(other->transform(), 50, 0.5f).OnComplete([&] { log.push_back("joined"); }))
      .AppendInterval(1)
      .AppendCallback([&] { log.push_back("after pause"); })
      .InsertCallback(0.25f, [&] { log.push_back("inserted"); })
      .OnComplete([&] { log.push_back("done"); });
  Run(4);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "inserted", "joined", "moved"}));
  Run(3);
  EXPECT_EQ(log.size(), 4u) << "the pause holds the last callback back";
  Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "inserted", "joined", "moved", "after pause", "done"}));
}

TEST_F(SequenceTest, LoopsRestartFromTheFirstStateAndYoyoPlaysBack) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    SCOPED_TRACE(static_cast<int>(type));
    m_Board->transform().SetLocalPosition({});
    int calls = 0;
    Sequence::Create(m_Engine)
        .Append(MoveX(100, 1))
        .Append(Tween::LocalMoveY(m_Board->transform(), 100, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(2, type);
    Run(7);  // late in the first pass
    EXPECT_NEAR(P().x, 100, 1e-3);
    EXPECT_NEAR(P().y, 75, 1e-3);
    Run(3);  // half a second into the second pass
    // At 2.5 s a restart is half a second into the first move again, with y back at 0. A yoyo
    // stands at 1.5 s of the timeline going backwards, so y is halfway down and x hasn't moved
    // yet.
    if (type == LoopType::Restart) {
      EXPECT_NEAR(P().x, 50, 1e-3);
      EXPECT_NEAR(P().y, 0, 1e-3);
    } else {
      EXPECT_NEAR(P().x, 100, 1e-3);
      EXPECT_NEAR(P().y, 50, 1e-3);
    }
    Run(6);
    EXPECT_NEAR(P().x, type == LoopType::Restart ? 100 : 0, 1e-3);
    // The callback sits at the very end of the pass. The yoyo's backward pass doesn't call it a
    // second time.
    EXPECT_EQ(calls, type == LoopType::Restart ? 2 : 1);
  }
}

TEST_F(SequenceTest, KillingATargetStopsOnlyItsPart) {
  GameObject* other = m_Engine.CreateObject("Other");
  bool done = false;
  Sequence::Create(m_Engine)
      .Append(MoveX(100, 1))
      .Join(Tween::LocalMoveX(other->transform(), 100, 1).SetEase(Ease::Linear))
      .OnComplete([&] { done = true; });
  Run(2);
  // Kills the board's part at 0.5 s, so x stays at 50 while the joined part and the sequence's own
  // completion go on.
  m_Engine.GetSystem<TweenSystem>()->Kill(m_Board);
  Run(2);
  EXPECT_NEAR(P().x, 50, 1e-3);
  EXPECT_NEAR(other->transform().localPosition().x, 100, 1e-3);
  EXPECT_TRUE(done);

  // SetTarget ties the sequence as a whole to other, so killing by other finds it although its
  // only part moves the board.
  Sequence whole = Sequence::Create(m_Engine).Append(MoveX(0, 1)).SetTarget(*other);
  EXPECT_EQ(m_Engine.GetSystem<TweenSystem>()->Kill(other, true), 1);
  EXPECT_NEAR(P().x, 0, 1e-3) << "completing the sequence sets its parts' ends";
  EXPECT_FALSE(whole.IsActive());
}

TEST_F(SequenceTest, ADestroyedPartIsSkippedAndTheRestRunsOn) {
  GameObject* doomed = m_Engine.CreateObject("Doomed");
  bool done = false;
  Sequence::Create(m_Engine)
      .Append(Tween::LocalMoveX(doomed->transform(), 100, 1))
      .Append(MoveX(100, 1))
      .OnComplete([&] { done = true; });
  Run(2);
  m_Engine.Destroy(doomed);
  // Six frames cover the remaining half second of the dead part and the full second of the next.
  Run(6);
  EXPECT_NEAR(P().x, 100, 1e-3);
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, BadCompositionIsRefusedWithALogLine) {
  int errors = 0;
  int token = Log::AddListener([&](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
  Tween running = MoveX(10, 1);
  // Lets the tween get under way, so that appending it below is an attempt to take over a running
  // one.
  Run(2);
  Sequence a = Sequence::Create(m_Engine);
  a.Append(running);  // already running on its own
  a.Append(a);        // itself
  Tween part = MoveX(20, 1);
  Sequence::Create(m_Engine).Append(part);
  a.Append(part);  // belongs to another sequence
  Run(1);
  a.Append(MoveX(30, 1));  // a has started
  EXPECT_EQ(errors, 4);
  Log::RemoveListener(token);
  // Plays on for five seconds to show that what is left after the refusals still runs without
  // trouble.
  Run(20);
}

}  // namespace
}  // namespace engine
