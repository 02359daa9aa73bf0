/*
 * Feeds key and touch events into the input system and checks what can be read back. Events wait
 * until the next frame, which turns them into key states and touch phases. Some events are held
 * over for one more frame, so that a quick press or a last move is not lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {
namespace {

struct Keys {
  bool held, down, up;
  bool operator==(const Keys&) const = default;
};

class InputTest : public ::testing::Test {
 protected:
  // m_Engine must stay declared above m_Input, because the reference comes from a system added to
  // it.
  InputTest() : m_Input(m_Engine.AddSystem<Input>()) {}
  void Frame() { m_Engine.Frame(0.02f); }
  Keys Read(Key k) const { return {m_Input.GetKey(k), m_Input.GetKeyDown(k), m_Input.GetKeyUp(k)}; }

  Engine m_Engine;
  Input& m_Input;
};

TEST_F(InputTest, KeysAreHeldPressedAndReleasedByFrame) {
  m_Input.PressKey(Key::A);
  EXPECT_FALSE(m_Input.GetKey(Key::A)) << "nothing changes before the next frame";
  Frame();
  EXPECT_TRUE((Read(Key::A) == Keys{true, true, false}));
  m_Input.PressKey(Key::A);  // a repeat while held
  Frame();
  EXPECT_TRUE((Read(Key::A) == Keys{true, false, false}));
  m_Input.ReleaseKey(Key::A);
  Frame();
  EXPECT_TRUE((Read(Key::A) == Keys{false, false, true}));
  Frame();
  EXPECT_TRUE((Read(Key::A) == Keys{false, false, false}));
}

// W's press and release arrive together, so the release is held over to the second frame.
// Otherwise no frame would show the key as held.
TEST_F(InputTest, AShortTapBetweenFramesIsSeenOverTwoFrames) {
  m_Input.PressKey(Key::W);
  m_Input.ReleaseKey(Key::W);
  m_Input.PressKey(Key::Right);
  Frame();
  EXPECT_TRUE((Read(Key::W) == Keys{true, true, false}));
  EXPECT_TRUE(m_Input.GetKeyDown(Key::Right)) << "other keys are not held back";
  Frame();
  EXPECT_TRUE((Read(Key::W) == Keys{false, false, true}));
  EXPECT_TRUE(m_Input.GetKey(Key::Right));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  m_Input.TouchDown(0, {100, 100});
  m_Input.TouchDown(1, {500, 500});
  Frame();
  ASSERT_EQ(m_Input.touchCount(), 2);
  EXPECT_EQ(m_Input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(m_Input.GetTouch(1).position, (Vec2{500, 500}));
  m_Input.TouchMove(0, {110, 100});
  m_Input.TouchMove(0, {130, 90});  // merges with the move before
  Frame();
  EXPECT_EQ(m_Input.GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the position in the last frame, not from the move before: (130 - 100, 90 - 100).
  EXPECT_EQ(m_Input.GetTouch(0).deltaPosition, (Vec2{30, -10}));
  EXPECT_EQ(m_Input.GetTouch(1).phase, TouchPhase::Stationary);
  m_Input.TouchMove(0, {140, 90});
  m_Input.TouchUp(0, {150, 90});  // waits one frame behind the move
  m_Input.TouchCancel(1);
  Frame();
  EXPECT_EQ(m_Input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(m_Input.GetTouch(1).phase, TouchPhase::Canceled);
  Frame();
  // The cancelled finger was listed for one frame and is now gone; the held-over release is
  // reported at its own position.
  ASSERT_EQ(m_Input.touchCount(), 1);
  EXPECT_EQ(m_Input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(m_Input.GetTouch(0).position, (Vec2{150, 90}));
  Frame();
  EXPECT_EQ(m_Input.touchCount(), 0);
}

// Keys end with a normal release, but fingers end as Canceled and not as Ended.
TEST_F(InputTest, ReleaseAllLiftsKeysAndFingers) {
  m_Input.PressKey(Key::D);
  m_Input.TouchDown(3, {1, 1});
  Frame();
  m_Input.ReleaseAll();
  Frame();
  EXPECT_TRUE(m_Input.GetKeyUp(Key::D));
  ASSERT_EQ(m_Input.touchCount(), 1);
  EXPECT_EQ(m_Input.GetTouch(0).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(m_Input.touchCount(), 0);
  EXPECT_FALSE(m_Input.anyKey());
}

TEST_F(InputTest, BadFeedAndBadReadsAreLoggedNotFatal) {
  int lines = 0;
  int token = Log::AddListener([&](LogLevel, const std::string&) { ++lines; });
  m_Input.PressKey(Key::Count);
  m_Input.PressKey(static_cast<Key>(-5));
  m_Input.TouchDown(0, {std::nanf(""), 0});
  m_Input.TouchMove(7, {1, 1});  // a finger that is not down: nothing to move
  m_Input.TouchUp(8, {1, 1});
  Frame();
  EXPECT_EQ(m_Input.touchCount(), 0);
  // Reading past the last touch gives a placeholder with finger id -1.
  EXPECT_EQ(m_Input.GetTouch(2).fingerId, -1);
  EXPECT_FALSE(m_Input.GetKey(Key::Count));
  EXPECT_EQ(lines, 4);
  // The listener writes to a local variable, so it has to go before the test returns.
  Log::RemoveListener(token);
}

}  // namespace
}  // namespace engine
