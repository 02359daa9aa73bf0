/*
 * Plays the draw-line mode through the menu and the touch input. Stored progress is written
 * between two launches, so the second one starts with the wanted levels reached, and a click on a
 * row then enters the level. A stroke is cut into finger-sized steps, each step is passed through
 * the screen's pixel grid, and one frame runs per step so that the game sees a moving finger. The
 * hint's own points can be read from the loaded level, and the result of a stroke shows as a
 * change of the current level number.
 */
#include "walkthrough/support/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawline/draw_line_levels.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/line_renderer.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "level/game_mgr.h"

namespace lumatoy::test {

namespace {

/// Where a finger over the play-area point `p` touches the screen, in whole pixels, and what
/// the game reads from that pixel.
engine::Vec2 ThroughScreen(GameRunner& runner, engine::Vec2 p, engine::Vec2Int screen) {
  auto* canvas = runner.engine().FindObjectOfType<engine::Canvas>();
  engine::Vec2 pixel = canvas->CanvasToScreen(p, screen);
  // Rounding before mapping back makes the stroke carry the same small error as a real pointer:
  // pixel 100.4 is read as 100. It needs a running game, since the canvas is looked up in the
  // scene.
  pixel = {std::round(pixel.x), std::round(pixel.y)};
  return canvas->ScreenToCanvas(pixel, screen);
}

/// `path` resampled at the finger's pace.
std::vector<engine::Vec2> FingerSamples(const std::vector<engine::Vec2>& path) {
  std::vector<engine::Vec2> out;
  if (path.empty()) return out;
  out.push_back(path.front());
  for (size_t i = 1; i < path.size(); ++i) {
    engine::Vec2 from = path[i - 1], to = path[i];
    float length = engine::Vec2::Distance(from, to);
    // A segment of 30 units gives ceil(30 / 12) = 3 steps of 10, so no step exceeds the pace. A
    // repeated point still gives one step, which holds the finger there for a frame.
    int steps = std::max(1, static_cast<int>(std::ceil(length / kFingerPace)));
    for (int s = 1; s <= steps; ++s)
      out.push_back(from + (to - from) * (static_cast<float>(s) / steps));
  }
  return out;
}

}  // namespace

void StartAtDrawLineSelect(GameRunner& runner, int lineMaxLevel, int mainMaxLevel) {
  runner.Launch();
  PrefsUtil::SetBool(PrefsKeys::FirstMainLogin, false);
  PrefsUtil::SetInt(PrefsKeys::MainMaxLevel, mainMaxLevel);
  PrefsUtil::SetInt(PrefsKeys::LineMaxLevel, lineMaxLevel);
  runner.Launch();
  ASSERT_TRUE(runner.PanelShown("MainPanel"));
  ASSERT_TRUE(runner.Click("Canvas/Panels/MainPanel/Btn/btn_DrawLine"));
  ASSERT_TRUE(runner.WaitUntil([&] { return runner.PanelShown("LevelPanel"); }, 1));
}

void EnterDrawLineLevel(GameRunner& runner, int level) {
  // Rows are numbered from zero, so level 1 is Item0.
  runner.Click("Canvas/Panels/LevelPanel/Grid/Item" + std::to_string(level - 1) + "/Btn");
  runner.Wait(0.5f);  // the panels fade in
}

void StartDrawLineLevel(GameRunner& runner, int level) {
  StartAtDrawLineSelect(runner, level);
  EnterDrawLineLevel(runner, level);
}

void DrawStroke(GameRunner& runner, const std::vector<engine::Vec2>& path, engine::Vec2Int screen) {
  std::vector<engine::Vec2> samples = FingerSamples(path);
  // An empty path touches nothing, while a path of one point becomes a press and a lift without a
  // move.
  if (samples.empty()) return;
  engine::Input& input = runner.input();
  input.TouchDown(0, ThroughScreen(runner, samples.front(), screen));
  runner.Frames(1);
  for (size_t i = 1; i < samples.size(); ++i) {
    input.TouchMove(0, ThroughScreen(runner, samples[i], screen));
    runner.Frames(1);
  }
  input.TouchUp(0, ThroughScreen(runner, samples.back(), screen));
  runner.Frames(1);
}

std::vector<engine::Vec2> HintPath(GameRunner& runner) {
  engine::GameObject& holder = runner.game().gameObject();
  if (holder.childCount() == 0) return {};
  // The level content is taken from the last child. The check for no children has to come first,
  // because childCount() - 1 would then name no child.
  auto* level = holder.GetChild(holder.childCount() - 1)->GetComponent<DrawLineLevels>();
  if (!level || !level->hints) return {};
  auto* drawing = level->hints->GetComponentInChildren<engine::LineRenderer>(true);
  return drawing ? drawing->WorldPoints() : std::vector<engine::Vec2>{};
}

// A result equal to the starting level means that the time ran out before the level number
// changed.
int WaitForOutcome(GameRunner& runner, float seconds) {
  const int start = runner.game().m_CurLevel;
  runner.WaitUntil([&] { return runner.game().m_CurLevel != start; }, seconds);
  return runner.game().m_CurLevel;
}

}  // namespace lumatoy::test
