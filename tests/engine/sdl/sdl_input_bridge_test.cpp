/*
 * Feeds hand-made SDL events to the input bridge and checks what the engine sees as touches, keys
 * and typed text. The fixture has no window: the null renderer supplies the output size, 1280 by
 * 720 unless a test changes it. An event only shows up in Input once a frame has run, so the tests
 * alternate between Handle and Frame. Positions go in as window pixels with y down and come out as
 * canvas units with y up.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_input_bridge.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_input.h"

using namespace engine;

namespace {

// SDL_Event is a union, so the position must be written to the member that matches the type:
// motion for moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
  }
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class SdlInputBridgeTest : public ::testing::Test {
 protected:
  // The null pointer stands in for the SDL window. The engine and renderer are declared before the
  // bridge, which is built from both.
  SdlInputBridgeTest() : renderer(1280, 720), bridge(engine, nullptr, renderer) {
    Log::SetConsole(false);
    input = &engine.AddSystem<Input>();
    input->SetPointerRouting(false);
  }
  // SDL keeps the modifier state for the whole process, so a Ctrl set by one test would carry over
  // into the next.
  ~SdlInputBridgeTest() override { SDL_SetModState(KMOD_NONE); }

  Engine engine;
  NullRenderer renderer;
  SdlInputBridge bridge;
  Input* input = nullptr;
};

TEST_F(SdlInputBridgeTest, WindowPixelsLandOnTheLetterboxedCanvas) {
  engine.CreateObject("Canvas")->AddComponent<Canvas>();
  const struct {
    Vec2Int output;
    Vec2 pixel, canvas;
  } cases[] = {
      {{1280, 720}, {0, 720}, {0, 0}},        // 16:9 fills the window
      {{1280, 720}, {640, 360}, {960, 540}},
      {{1440, 720}, {80, 0}, {0, 1080}},      // 2:1: bars left and right
      {{960, 720}, {0, 90}, {0, 1080}},       // 4:3: bars above and below
  };
  // The canvas is 1920 by 1080. In a 1440 by 720 window the 16:9 picture is 1280 wide, which
  // leaves 80 pixels on each side, so pixel (80, 0) is the canvas's top left, (0, 1080). At 960 by
  // 720 it is 540 high, with bars of 90.
  for (const auto& c : cases) {
    renderer.SetOutputSize(c.output);
    Vec2 got = bridge.PixelsToCanvas(c.pixel);
    EXPECT_NEAR(got.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(got.y, c.canvas.y, 0.01f);
  }
}

TEST_F(SdlInputBridgeTest, MouseIsFingerZeroAndCtrlDragAddsAMirroredFinger) {
  bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 320, 360));
  engine.Frame(0.016f);
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->GetTouch(0).fingerId, 0);
  // 1280 pixels span 1920 canvas units, so pixel 320 is at 320 x 1.5 = 480.
  EXPECT_NEAR(input->GetTouch(0).position.x, 480, 0.01f);
  bridge.Handle(Mouse(SDL_MOUSEBUTTONUP, 320, 360));
  // The release is seen during one frame, and the touch is gone in the next.
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  EXPECT_EQ(input->touchCount(), 0);

  SDL_SetModState(KMOD_LCTRL);
  bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 540, 360));
  // Pixel (440, 260) is canvas (660, 690), and its mirror through the centre (960, 540) is (1260,
  // 390). The sums are 1920 and 1080, as checked below.
  bridge.Handle(Mouse(SDL_MOUSEMOTION, 440, 260));
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  ASSERT_EQ(input->touchCount(), 2);
  const Touch& a = input->GetTouch(0);
  const Touch& b = input->GetTouch(1);
  EXPECT_EQ(b.fingerId, SdlInputBridge::kMirrorFinger);
  // The two fingers sit opposite each other through the centre, so their distance grows
  // as the mouse leaves the centre: a pinch.
  EXPECT_NEAR(a.position.x + b.position.x, 1920, 0.5f);
  EXPECT_NEAR(a.position.y + b.position.y, 1080, 0.5f);
  bridge.Handle(Mouse(SDL_MOUSEBUTTONUP, 440, 260));
  engine.Frame(0.016f);
  engine.Frame(0.016f);
  EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(SdlInputBridgeTest, MouseWheelPinchesTwoFingersAboutThePointerUntilItRests) {
  auto wheel = [&](int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.mouseX = 640, e.wheel.mouseY = 360;
    bridge.Handle(e);
  };
  auto spread = [&] {
    EXPECT_EQ(input->touchCount(), 2);
    // The expectation above does not stop the test, so this return keeps the lines below from
    // reading touches that are not there.
    if (input->touchCount() != 2) return 0.0f;
    EXPECT_NEAR(input->GetTouch(0).position.y, 540, 0.01f);  // about the pointer
    EXPECT_NEAR(input->GetTouch(0).position.x + input->GetTouch(1).position.x, 1920, 0.01f);
    return Vec2::Distance(input->GetTouch(0).position, input->GetTouch(1).position);
  };
  // 1280 window pixels span 1920 canvas units: 1.5 units a pixel.
  const struct {
    int notches;
    float canvasSpread;
  } steps[] = {{1, 240 * 1.5f}, {2, 320 * 1.5f}, {-3, 200 * 1.5f}, {-20, 20 * 1.5f}};
  // The steps build on each other. In pixels the spread starts from 200 and changes by 40 a notch:
  // 240, then 320, then back to 200. Twenty notches down would make it negative, so it stops at
  // 20.
  for (const auto& step : steps) {
    wheel(step.notches);
    engine.Frame(0.016f);
    engine.Frame(0.016f);
    EXPECT_NEAR(spread(), step.canvasSpread, 0.01f) << step.notches;
  }
  bridge.EndWheelPinchIfIdle(SDL_GetTicks());  // the wheel has just moved: still pinching
  engine.Frame(0.016f);
  EXPECT_EQ(input->touchCount(), 2);
  // Passes a time in the future instead of sleeping until the wheel has rested long enough.
  bridge.EndWheelPinchIfIdle(SDL_GetTicks() + SdlInputBridge::kWheelRestMs);
  engine.Frame(0.016f);
  ASSERT_EQ(input->touchCount(), 2);
  EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Canceled);  // no click on what lies below
  engine.Frame(0.016f);
  EXPECT_EQ(input->touchCount(), 0);
  // While the button is held the mouse is a finger already: the wheel adds none.
  bridge.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 320, 360));
  wheel(1);
  engine.Frame(0.016f);
  EXPECT_EQ(input->touchCount(), 1);
}

TEST_F(SdlInputBridgeTest, KeysMapToEngineKeysAndFocusLossReleasesThem) {
  EXPECT_EQ(SdlInputBridge::MapKey(SDLK_a), Key::A);
  EXPECT_EQ(SdlInputBridge::MapKey(SDLK_d), Key::D);
  EXPECT_EQ(SdlInputBridge::MapKey(SDLK_w), Key::W);
  EXPECT_EQ(SdlInputBridge::MapKey(SDLK_9), Key::Num9);
  EXPECT_EQ(SdlInputBridge::MapKey(SDLK_F12), Key::F12);
  EXPECT_EQ(SdlInputBridge::MapKey(SDLK_RIGHT), Key::Right);
  // The keypad's Enter shares the Return key, while a key without a counterpart gives Unknown.
  EXPECT_EQ(SdlInputBridge::MapKey(SDLK_KP_ENTER), Key::Return);
  EXPECT_EQ(SdlInputBridge::MapKey(SDLK_CAPSLOCK), Key::Unknown);

  bridge.Handle(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
  bridge.Handle(KeyEvent(SDL_KEYDOWN, SDLK_LEFT, true));  // auto-repeat is not a new press
  engine.Frame(0.016f);
  // GetKeyDown holds for the one frame of the press, GetKey for as long as the key is down.
  EXPECT_TRUE(input->GetKeyDown(Key::Left));
  engine.Frame(0.016f);
  EXPECT_TRUE(input->GetKey(Key::Left));
  EXPECT_FALSE(input->GetKeyDown(Key::Left));
  // No key-up is sent: a window without focus would not receive it, so losing focus itself has to
  // release the key.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  bridge.Handle(focus);
  engine.Frame(0.016f);
  EXPECT_FALSE(input->GetKey(Key::Left));
}

TEST_F(SdlInputBridgeTest, TypedTextGoesToTheFocusedFieldOnly) {
  auto& text = engine.AddSystem<TextInput>();
  auto* field = engine.CreateObject("Name")->AddComponent<InputField>();
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The text lies in a fixed array inside the event, so snprintf bounds the copy and ends it with
  // a zero.
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "ab");
  bridge.Handle(typed);  // nothing focused: dropped
  engine.Frame(0.016f);
  EXPECT_EQ(field->text(), "");

  text.Focus(field);
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "关卡7");
  bridge.Handle(typed);
  // Sent in the same frame as the text, so the order must be kept: the backspace removes the 7
  // just typed and leaves the two characters before it whole.
  bridge.Handle(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  engine.Frame(0.016f);
  EXPECT_EQ(field->text(), "关卡");
  bridge.Handle(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
  engine.Frame(0.016f);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
