/*
 * Builds small object trees, draws them with DrawCanvases into a renderer that records each call,
 * and checks the records for order, colour, clip and place. Most tests give each image its own red
 * value, so the list of reds read back tells which images were drawn and in what order. The
 * pointer checks ask masks and images directly whether a point hits them, without drawing. World y
 * grows upwards, and the boxes here are placed by their centre.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/line_renderer.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/support/ui_scene.h"

using namespace engine;

namespace {

Image* Colored(uitest::UiScene& s, GameObject* parent, const char* name, Color c) {
  auto* img = s.Box(parent, name, engine::Vec2{100, 100})->AddComponent<Image>();
  img->SetColor(c);
  return img;
}

// Red values in the order drawn; an image that was skipped leaves no entry.
std::vector<float> Reds(const NullRenderer& r) {
  std::vector<float> out;
  for (auto& rec : r.records()) out.push_back(rec.color.r);
  return out;
}

}  // namespace

TEST(DrawWalk, FollowsHierarchyOrderAndSkipsInactiveAndDisabled) {
  uitest::UiScene s;
  Image* a = Colored(s, s.root, "a", {0.1f, 0, 0, 1});
  Colored(s, &a->gameObject(), "a1", {0.2f, 0, 0, 1});
  Image* b = Colored(s, s.root, "b", {0.3f, 0, 0, 1});
  Image* hidden = Colored(s, &b->gameObject(), "hidden", {0.4f, 0, 0, 1});
  Colored(s, &hidden->gameObject(), "under hidden", {0.5f, 0, 0, 1});
  Image* off = Colored(s, s.root, "off", {0.6f, 0, 0, 1});
  // Hiding an object takes everything below it out of the walk, so "under hidden" goes too
  // although it is active itself. Disabling the image on "off" drops just that graphic.
  hidden->gameObject().SetActive(false);
  off->SetEnabled(false);
  DrawCanvases(s.engine, s.renderer);
  std::vector<float> expected{0.1f, 0.2f, 0.3f};
  EXPECT_EQ(Reds(s.renderer), expected);
  // Moving a sibling to the end draws it last.
  a->gameObject().SetAsLastSibling();
  DrawCanvases(s.engine, s.renderer);
  // A parent draws before its children and takes them along when it moves, so a and a1 now both
  // follow b. The records hold this frame alone, not the earlier one as well.
  expected = {0.3f, 0.1f, 0.2f};
  EXPECT_EQ(Reds(s.renderer), expected);
}

TEST(DrawWalk, CanvasGroupAlphaMultipliesDownTheTree) {
  uitest::UiScene s;
  GameObject* panel = s.Box(s.root, "panel", engine::Vec2{500, 500});
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = s.Box(panel, "inner", engine::Vec2{200, 200});
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Colored(s, inner, "img", {1, 1, 1, 0.8f});
  GameObject* island = s.Box(panel, "island", engine::Vec2{10, 10});
  auto* g = island->AddComponent<CanvasGroup>();
  g->SetIgnoreParentGroups(true);
  Colored(s, island, "free", {1, 1, 1, 1});
  DrawCanvases(s.engine, s.renderer);
  ASSERT_EQ(s.renderer.records().size(), 2u);
  // Both groups and the image's own alpha multiply: 0.5 x 0.5 x 0.8 = 0.2. The island ignores the
  // groups above it and stays at 1. AlphaAt below leaves out the image's alpha, hence 0.25.
  EXPECT_FLOAT_EQ(s.renderer.records()[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(s.renderer.records()[1].color.a, 1.0f);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*inner), 0.25f);
}

TEST(DrawWalk, MaskClipsItsChildrenOnly) {
  uitest::UiScene s;
  GameObject* window = s.Box(s.root, "window", {200, 100}, engine::Vec2{500, 500});
  window->AddComponent<Mask>()->SetShowMaskGraphic(false);
  window->AddComponent<Image>();
  Colored(s, window, "inside", Color::White());
  Colored(s, s.root, "after", Color::White());
  DrawCanvases(s.engine, s.renderer);
  auto& recs = s.renderer.records();
  ASSERT_EQ(recs.size(), 2u);  // the mask's own graphic is hidden
  // A 200 x 100 window centred on (500, 500) starts at (400, 450). The 100 x 100 child is cut by
  // it, while the sibling drawn afterwards must be back to the canvas rect, so the mask's clip has
  // to be removed after its children. A depth of 0 at the end shows that each pushed clip was
  // popped.
  EXPECT_EQ(recs[0].clip, (Rect{400, 450, 200, 100}));
  EXPECT_EQ(recs[1].clip, (Rect{0, 0, 1920, 1080}));  // only the canvas bounds
  EXPECT_EQ(s.renderer.clipDepth(), 0u);
  // Pointer hits below a mask are clipped the same way.
  auto* mask = window->GetComponent<Mask>();
  EXPECT_TRUE(mask->ClipContains({450, 460}));
  EXPECT_FALSE(mask->ClipContains({450, 600}));
}

TEST(DrawWalk, CanvasesDrawBySortingOrder) {
  uitest::UiScene s;
  Colored(s, s.root, "low", {0.1f, 0, 0, 1});
  GameObject* top = s.engine.CreateObject("Top");
  // The lower order draws first, although this canvas was created after the scene's own.
  top->AddComponent<Canvas>()->SetSortingOrder(-1);
  Colored(s, top, "first", {0.9f, 0, 0, 1});
  s.engine.CreateObject("NoCanvas")->AddComponent<Image>();  // not on a canvas: not drawn
  DrawCanvases(s.engine, s.renderer);
  std::vector<float> expected{0.9f, 0.1f};
  EXPECT_EQ(Reds(s.renderer), expected);
}

TEST(DrawWalk, ImagesLinesAndTextsLandAtTheirWorldPlaces) {
  uitest::UiScene s;
  GameObject* holder = s.Box(s.root, "holder", {0, 0}, engine::Vec2{1000, 200});
  holder->transform().SetLocalScale({2, 2, 1});
  Image* img = Colored(s, holder, "img", Color::White());
  img->SetShape(Image::Shape::Circle);
  auto* line = s.Box(holder, "line", engine::Vec2{0, 0})->AddComponent<LineRenderer>();
  // The points are local to the line's object: 50 units at scale 2 run from x = 1000 to 1100. The
  // drawn width is 8, so the round cap adds half of that and the right edge lies at 1104.
  line->SetPositions({{0, 0, 0}, {50, 0, 0}});
  line->SetWidth(4);
  auto* text = s.Box(holder, "text", engine::Vec2{400, 100})->AddComponent<Text>();
  text->SetText("Hi");
  text->SetFontSize(20);
  text->SetAlignment(TextAnchor::MiddleCenter);
  DrawCanvases(s.engine, s.renderer);
  auto& recs = s.renderer.records();
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_NEAR(recs[0].bounds.x, 900, 0.5f);  // 100 units at scale 2 around x = 1000
  EXPECT_NEAR(recs[0].bounds.width, 200, 0.5f);
  EXPECT_NEAR(recs[1].bounds.height, 8, 0.01f);  // the width scales with the object
  EXPECT_NEAR(recs[1].bounds.x + recs[1].bounds.width, 1104, 0.01f);  // plus the round cap
  EXPECT_EQ(recs[2].name, "Hi");
  EXPECT_NEAR(recs[2].bounds.Center().x, 1000, 0.5f);  // centred
  EXPECT_NEAR(recs[2].bounds.Center().y, 200, 0.5f);
}

TEST(Raycast, ShapesAndStatesDecideHits) {
  uitest::UiScene s;
  Image* circle = Colored(s, s.root, "c", Color::White());
  circle->gameObject().transform().SetPosition(Vec3{500, 500, 0});
  circle->SetShape(Image::Shape::Circle);
  EXPECT_TRUE(circle->RaycastHit({500, 500}));
  // The radius is 50, and the point lies 48 off on both axes, about 68 from the centre. Each state
  // below is put back before the next is tried, so one cause at a time decides the miss.
  EXPECT_FALSE(circle->RaycastHit({548, 548}));  // inside the rect, outside the circle
  circle->SetShape(Image::Shape::Rectangle);
  EXPECT_TRUE(circle->RaycastHit({548, 548}));
  circle->SetRaycastTarget(false);
  EXPECT_FALSE(circle->RaycastHit({500, 500}));
  circle->SetRaycastTarget(true);
  circle->gameObject().SetActive(false);
  EXPECT_FALSE(circle->RaycastHit({500, 500}));
  circle->gameObject().SetActive(true);
  circle->gameObject().transform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(circle->RaycastHit({500, 500}));  // scaled to nothing
}
