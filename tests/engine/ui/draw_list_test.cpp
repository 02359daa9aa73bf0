// The canvas keeps its draw list between frames. Each change below is made after a frame has
// been drawn; the next frame, drawn from the kept list, must be the frame a list written
// afresh draws — and must differ from the frame before, so the change really shows.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/support/ui_scene.h"

using namespace engine;

namespace {

struct Scene : uitest::UiScene {
  GameObject* panel = Box(root, "panel", {600, 400}, Vec2{500, 500});
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  GameObject* window = Box(panel, "window", {200, 100});
  Mask* mask = window->AddComponent<Mask>();
  Image* windowImage = Paint(window, {0.1f, 0, 0, 1});
  Image* inside = Paint(Box(window, "inside", {50, 50}), {0.2f, 0, 0, 1});
  Image* stretched = Paint(Stretched(panel), {0.3f, 0, 0, 1});
  Image* loose = Paint(Box(root, "loose", {80, 80}, Vec2{1500, 300}), {0.4f, 0, 0, 1});
  Image* other = Paint(Box(root, "other", {80, 80}, Vec2{1700, 300}), {0.5f, 0, 0, 1});

  Image* Paint(GameObject* o, Color c) {
    auto* image = o->AddComponent<Image>();
    image->SetColor(c);
    return image;
  }
  GameObject* Stretched(GameObject* parent) {
    GameObject* o = parent->CreateChild("stretched");
    o->transform().SetAnchors({0, 0}, {1, 1});
    o->transform().SetSizeDelta({-20, -20});
    return o;
  }
  std::vector<DrawRecord> Frame() {
    DrawCanvases(engine, renderer);
    return renderer.records();
  }
};

bool Same(const std::vector<DrawRecord>& a, const std::vector<DrawRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const DrawRecord &x = a[i], &y = b[i];
    if (x.kind != y.kind || x.name != y.name || x.bounds != y.bounds || x.clipped != y.clipped ||
        x.clip != y.clip || x.color.r != y.color.r || x.color.g != y.color.g ||
        x.color.b != y.color.b || x.color.a != y.color.a)
      return false;
  }
  return true;
}

struct Change {
  const char* what;
  std::function<void(Scene&)> make;
};

const Change kChanges[] = {
    {"an image moves", [](Scene& s) { s.loose->transform().SetAnchoredPosition({10, 20}); }},
    {"a panel moves with its children", [](Scene& s) { s.panel->transform().SetPosition({700, 600, 0}); }},
    {"a panel grows under a stretched child", [](Scene& s) { s.panel->transform().SetSizeDelta({900, 500}); }},
    {"an image turns", [](Scene& s) { s.loose->transform().SetLocalEulerAngles({0, 0, 30}); }},
    {"an image is scaled", [](Scene& s) { s.loose->transform().SetLocalScale({2, 1, 1}); }},
    {"an object is hidden", [](Scene& s) { s.window->SetActive(false); }},
    {"a graphic is switched off", [](Scene& s) { s.other->SetEnabled(false); }},
    {"an object is destroyed", [](Scene& s) { s.engine.Destroy(&s.loose->gameObject()); }},
    {"a destroyed object is gone",
     [](Scene& s) {
       s.engine.Destroy(&s.loose->gameObject());
       s.engine.Frame(1.0f / 60);
     }},
    {"a graphic is destroyed now", [](Scene& s) { s.engine.DestroyImmediate(s.other); }},
    {"an object is added", [](Scene& s) { s.Paint(s.Box(s.root, "new", {30, 30}), {0.6f, 0, 0, 1}); }},
    {"an object changes parent", [](Scene& s) { s.loose->gameObject().SetParent(s.window); }},
    {"siblings change order", [](Scene& s) { s.loose->gameObject().SetAsLastSibling(); }},
    {"a group fades out", [](Scene& s) { s.group->SetAlpha(0); }},
    {"a group half fades", [](Scene& s) { s.group->SetAlpha(0.5f); }},
    {"a group is added", [](Scene& s) { s.loose->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.25f); }},
    {"a mask hides its graphic", [](Scene& s) { s.mask->SetShowMaskGraphic(false); }},
    {"a mask is switched off", [](Scene& s) { s.mask->SetEnabled(false); }},
    {"a mask moves", [](Scene& s) { s.window->transform().SetAnchoredPosition({-150, 0}); }},
    {"a colour changes", [](Scene& s) { s.inside->SetColor({0, 1, 0, 1}); }},
};

}  // namespace

TEST(DrawList, AKeptListDrawsWhatAFreshOneWould) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    Scene s;
    std::vector<DrawRecord> before = s.Frame();
    ASSERT_EQ(before.size(), 5u);  // the mask's graphic, the masked child, the stretched, two loose
    change.make(s);
    std::vector<DrawRecord> kept = s.Frame();
    s.canvas->drawList() = DrawList();  // forget the list: the next frame writes it afresh
    std::vector<DrawRecord> fresh = s.Frame();
    EXPECT_TRUE(Same(kept, fresh));
    EXPECT_FALSE(Same(kept, before));
  }
}

TEST(DrawList, IsKeptThroughMovesAndWrittenAgainWhenTheSceneChanges) {
  Scene s;
  for (int i = 0; i < 3; ++i) s.engine.Frame(1.0f / 60);  // components start, first steps run
  s.Frame();
  EXPECT_FALSE(s.canvas->drawList().OutOfDate(*s.root));
  s.engine.Frame(1.0f / 60);  // a frame in which nothing moves
  EXPECT_FALSE(s.canvas->drawList().OutOfDate(*s.root));
  s.inside->SetColor({0, 0, 1, 1});  // read as it draws: no new list for it
  EXPECT_FALSE(s.canvas->drawList().OutOfDate(*s.root));
  s.loose->transform().SetAnchoredPosition({1, 1});  // placements are worked out again, alone
  EXPECT_FALSE(s.canvas->drawList().OutOfDate(*s.root));
  s.other->gameObject().SetActive(false);
  EXPECT_TRUE(s.canvas->drawList().OutOfDate(*s.root));
  s.Frame();
  EXPECT_FALSE(s.canvas->drawList().OutOfDate(*s.root));
}

TEST(DrawList, GroupsThatFadeOutHideWhatIgnoresThemAndShowItAgain) {
  Scene s;
  auto* island = s.window->AddComponent<CanvasGroup>();
  island->SetIgnoreParentGroups(true);
  s.Frame();
  s.group->SetAlpha(0);  // the panel's group hides the window even though it ignores the panel
  EXPECT_TRUE(s.Frame().size() == 2u);  // only the two loose images
  s.group->SetAlpha(1);
  EXPECT_EQ(s.Frame().size(), 5u);
  // Two groups on one object: the object counts as hidden only by the alpha they end with.
  auto* second = s.panel->AddComponent<CanvasGroup>();
  second->SetIgnoreParentGroups(true);
  second->SetAlpha(0.5f);
  s.group->SetAlpha(0);
  std::vector<DrawRecord> frame = s.Frame();
  ASSERT_EQ(frame.size(), 5u);
  EXPECT_FLOAT_EQ(frame[2].color.a, 0.5f);  // the stretched child, dimmed by the second group
}
