/*
 * Checks how a canvas maps its reference area of 1920 by 1080 units to windows of other shapes,
 * and back. The mapping functions take the window size as an argument, so these tests need no real
 * window. Other tests cover refused resolutions, set by code or read from content, and the
 * conversion of world points in each render mode.
 */
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/object_template.h"
#include "engine/ui/support/ui_scene.h"
#include "engine/ui/ui_components.h"

using namespace engine;

TEST(Canvas, RootCoversTheReferenceAreaFromTheOrigin) {
  uitest::UiScene s;
  EXPECT_EQ(s.WorldRect(s.root), (Rect{0, 0, 1920, 1080}));
  GameObject* corner = s.root->CreateChild("corner");
  // Both anchors at (1, 1) pin the child to the root's upper right corner.
  corner->transform().SetAnchors({1, 1}, {1, 1});
  EXPECT_EQ(corner->transform().position().xy(), (Vec2{1920, 1080}));
}

// The scale is the smaller of the two window-to-reference ratios, and the space left over is split
// evenly. For 2160 x 1080 the ratios are 1.125 and 1, so the canvas is 1920 pixels wide with a bar
// of 120 on each side.
TEST(Canvas, ScalesUniformlyAndLetterboxesEveryAspect) {
  uitest::UiScene s;
  struct Case {
    const char* name;
    Vec2Int window;
    float scale;
    Rect viewport;
  } cases[] = {
      {"16:9", {1280, 720}, 2.0f / 3, {0, 0, 1280, 720}},
      {"16:9 large", {3840, 2160}, 2, {0, 0, 3840, 2160}},
      {"2:1", {2160, 1080}, 1, {120, 0, 1920, 1080}},
      {"4:3", {1440, 1080}, 0.75f, {0, 135, 1440, 810}},
  };
  for (auto& c : cases) {
    EXPECT_FLOAT_EQ(s.canvas->ScaleFor(c.window), c.scale) << c.name;
    Rect vp = s.canvas->ViewportPixels(c.window);
    EXPECT_NEAR(vp.x, c.viewport.x, 1e-3) << c.name;
    EXPECT_NEAR(vp.y, c.viewport.y, 1e-3) << c.name;
    EXPECT_NEAR(vp.width, c.viewport.width, 1e-3) << c.name;
    EXPECT_NEAR(vp.height, c.viewport.height, 1e-3) << c.name;
    // The canvas's lower-left corner lands at the viewport's bottom-left pixel, the top-right
    // corner at its top-right pixel, and pointer conversion is the exact inverse.
    Vec2 ll = s.canvas->CanvasToScreen({0, 0}, c.window);
    Vec2 ur = s.canvas->CanvasToScreen({1920, 1080}, c.window);
    EXPECT_NEAR(ll.x, vp.x, 1e-3) << c.name;
    // Screen y grows downwards, so the canvas's lower edge is at the viewport's y plus its height.
    EXPECT_NEAR(ll.y, vp.y + vp.height, 1e-3) << c.name;
    EXPECT_NEAR(ur.x, vp.x + vp.width, 1e-3) << c.name;
    EXPECT_NEAR(ur.y, vp.y, 1e-3) << c.name;
    Vec2 back = s.canvas->ScreenToCanvas(s.canvas->CanvasToScreen({300, 800}, c.window), c.window);
    EXPECT_NEAR(back.x, 300, 1e-2) << c.name;
    EXPECT_NEAR(back.y, 800, 1e-2) << c.name;
  }
  // A click in the bar of a 2:1 window is outside the canvas.
  EXPECT_LT(s.canvas->ScreenToCanvas({60, 540}, {2160, 1080}).x, 0);
}

TEST(Canvas, DegenerateWindowAndResolutionAreRefused) {
  uitest::UiScene s;
  EXPECT_EQ(s.canvas->ScaleFor({0, 720}), 0);
  // The scale is 0 for such a window, and dividing by it would give infinity or NaN.
  Vec2 p = s.canvas->ScreenToCanvas({10, 10}, {0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  s.canvas->SetReferenceResolution({0, 100});
  EXPECT_EQ(s.canvas->referenceResolution(), (Vec2{1920, 1080}));
}

TEST(Canvas, AuthoredResolutionWithoutAreaKeepsTheDefault) {
  uitest::UiScene s;
  // The registry lets the template's type name "Canvas" be turned into a component.
  RegisterUiComponents(s.engine.AddSystem<ComponentRegistry>());
  for (const char* resolution : {"[0, 1080]", "[1920, -1]", "[0, 0]"}) {
    std::string text =
        std::string(R"({"name": "C", "components": [{"type": "Canvas", "fields": )") +
        R"({"referenceResolution": )" + resolution + "}}]}";
    // The same rule as for SetReferenceResolution, this time with the value coming from parsed
    // content.
    GameObject* made = Instantiate(s.engine, ObjectTemplate::Parse("canvas", text));
    EXPECT_EQ(made->GetComponent<Canvas>()->referenceResolution(), (Vec2{1920, 1080}))
        << resolution;
  }
}

TEST(Canvas, WorldPointsReachTheScreenInBothScreenModesAndNotInWorldSpace) {
  uitest::UiScene s;
  // A screen point is in canvas units from the lower-left corner, where pointer events are.
  for (CanvasRenderMode mode :
       {CanvasRenderMode::ScreenSpaceOverlay, CanvasRenderMode::ScreenSpaceCamera}) {
    s.canvas->SetRenderMode(mode);
    std::optional<Vec3> p = s.canvas->WorldToScreenPoint({300, 800, 5});
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 300, 1e-3);
    EXPECT_NEAR(p->y, 800, 1e-3);
    // Depth passes through unchanged.
    EXPECT_EQ(p->z, 5);
  }
  s.canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
  // A world-space canvas has no fixed place on the screen, so the result is empty instead of a
  // wrong point.
  EXPECT_FALSE(s.canvas->WorldToScreenPoint({300, 800, 0}).has_value());
}
