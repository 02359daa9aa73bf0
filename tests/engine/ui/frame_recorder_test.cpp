/*
 * Checks that a FrameRecorder passes a frame on to the real renderer only when it differs from the
 * one shown, and that what it passes on matches drawing directly. ShowFrame runs the engine, draws
 * into the recorder and presents if Flush reports a replay; the tests compare its result with the
 * renderer's own count of presented frames and its records.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/frame_recorder.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/support/ui_scene.h"

using namespace engine;

namespace {

/// The runner's frame: draw into the recorder, present only what it replayed.
bool ShowFrame(uitest::UiScene& s, FrameRecorder& frame) {
  // The engine runs first so that the draw sees this frame's changes. Present depends on the
  // result of Flush, which is false when nothing was replayed.
  s.engine.Frame(1.0f / 60);
  DrawCanvases(s.engine, frame);
  bool drawn = frame.Flush();
  if (drawn) frame.Present();
  return drawn;
}

struct Screen {
  uitest::UiScene s;
  // Must stay declared after the scene: it is built from the scene's renderer, and members are
  // destroyed in reverse order, so it goes before the renderer it draws to.
  FrameRecorder frame{s.renderer};
  Image* image = nullptr;
  Text* text = nullptr;
  Screen() {
    image = s.Box(s.root, "image", Vec2{100, 100}, Vec2{400, 400})->AddComponent<Image>();
    text = s.Box(s.root, "text", Vec2{600, 80}, Vec2{900, 300})->AddComponent<Text>();
    text->SetText("Level 1");
  }
};

}  // namespace

TEST(FrameRecorder, AnIdleScreenPresentsNothingAndEveryKindOfChangePresentsOnce) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
  };
  const Case cases[] = {
      {"colour", [](Screen& x) { x.image->SetColor({1, 0, 0, 1}); }},
      {"move", [](Screen& x) { x.image->transform().SetAnchoredPosition({10, 20}); }},
      {"text", [](Screen& x) { x.text->SetText("Level 2"); }},
      {"hidden", [](Screen& x) { x.image->gameObject().SetActive(false); }},
      {"resize", [](Screen& x) { x.s.renderer.SetOutputSize({1280, 720}); }},
      {"exposed", [](Screen& x) { x.frame.Invalidate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen x;
    EXPECT_TRUE(ShowFrame(x.s, x.frame));
    ShowFrame(x.s, x.frame);  // the first frame's layout may still settle the texts
    // Taken once the screen has settled, so the three idle frames below must add nothing to it.
    int presented = x.s.renderer.presented();
    size_t shown = x.s.renderer.records().size();
    EXPECT_GT(shown, 0u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ShowFrame(x.s, x.frame));
    EXPECT_EQ(x.s.renderer.presented(), presented);
    EXPECT_EQ(x.s.renderer.records().size(), shown);  // the screen keeps the frame shown
    c.change(x);
    EXPECT_TRUE(ShowFrame(x.s, x.frame));
    ShowFrame(x.s, x.frame);  // a new output size re-measures the texts a frame later
    EXPECT_FALSE(ShowFrame(x.s, x.frame));
    // One present for the change itself and at most one more for texts that settle a frame later.
    EXPECT_LE(x.s.renderer.presented(), presented + 2);
  }
}

TEST(FrameRecorder, ReplaysTheCallsAsDrawnDirectly) {
  Screen x;
  x.image->SetColor({0.2f, 0.4f, 0.6f, 1});
  DrawCanvases(x.s.engine, x.s.renderer);
  // A copy, because the replay below writes its records into the same renderer.
  std::vector<DrawRecord> direct = x.s.renderer.records();
  ASSERT_TRUE(ShowFrame(x.s, x.frame));
  const auto& replayed = x.s.renderer.records();
  ASSERT_EQ(replayed.size(), direct.size());
  for (size_t i = 0; i < direct.size(); ++i) {
    EXPECT_EQ(replayed[i].kind, direct[i].kind);
    EXPECT_EQ(replayed[i].name, direct[i].name);
    EXPECT_EQ(replayed[i].color, direct[i].color);
    EXPECT_FLOAT_EQ(replayed[i].bounds.x, direct[i].bounds.x);
    EXPECT_FLOAT_EQ(replayed[i].bounds.width, direct[i].bounds.width);
    EXPECT_EQ(replayed[i].clipped, direct[i].clipped);
  }
}
