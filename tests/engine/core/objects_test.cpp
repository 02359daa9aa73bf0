// Objects: hierarchy, lookups, weak references, placement and the rect transform.

#include <gtest/gtest.h>

#include "engine/core/support/recorder.h"

namespace engine::testing {
namespace {

// Has no state and no calls of its own, so it serves purely as a type to look up.
struct Marker : Component {
  LUMATOY_COMPONENT(Marker)
};

// Compares with a tolerance because placements go through rotation and scale in floating point.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Lookups through the engine skip inactive objects, while lookups from an object take the first
// match in child order, active or not. With two children named "Panel" the same path therefore
// leads to different buttons.
TEST(Objects, FindByNameAndPathSeesActiveObjectsOnly) {
  Engine engine;
  GameObject* canvas = engine.CreateObject("Canvas");
  GameObject* hiddenPanel = canvas->CreateChild("Panel");
  hiddenPanel->SetActive(false);
  hiddenPanel->CreateChild("Button");
  GameObject* panel = canvas->CreateChild("Panel");
  GameObject* button = panel->CreateChild("Button");
  EXPECT_EQ(engine.Find("Button"), button);  // the inactive namesake is skipped
  EXPECT_EQ(engine.Find("/Canvas/Panel/Button"), button);  // past the inactive first "Panel"
  EXPECT_EQ(engine.Find("Canvas/Panel/Nothing"), nullptr);
  EXPECT_EQ(canvas->Find("Panel/Button"), hiddenPanel->GetChild(0));  // local lookups see all
  EXPECT_EQ(engine.Find("Nothing"), nullptr);
  EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
}

// What counts is whether the object is active, not whether the component is enabled: Off's marker
// is left out unless true is passed, but the disabled first marker is found.
TEST(Objects, ComponentLookupsAndFindObjectOfType) {
  Engine engine;
  GameObject* root = engine.CreateObject("Root");
  GameObject* off = root->CreateChild("Off");
  off->AddComponent<Marker>();
  off->SetActive(false);
  GameObject* on = root->CreateChild("On");
  Marker* first = on->AddComponent<Marker>();
  Marker* second = on->AddComponent<Marker>();
  first->SetEnabled(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), first);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
  EXPECT_EQ(on->GetComponents<Marker>(), (std::vector<Marker*>{first, second}));
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), first);  // disabled, but on an active object
  engine.DestroyImmediate(first);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), second);
  // Only second is left to count: first is destroyed and the third marker sits on the inactive
  // object.
  EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
}

TEST(Objects, RefsReadNullAfterDestruction) {
  Engine engine;
  GameObject* a = engine.CreateObject("A");
  Ref<GameObject> objectRef(a);
  Ref<Marker> componentRef(a->AddComponent<Marker>());
  // A reference converted to the base type follows the same component, so it must read null along
  // with the one it came from.
  Ref<Component> upcast = componentRef;
  EXPECT_TRUE(upcast);
  engine.DestroyImmediate(a);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(upcast.Get(), nullptr);
}

// The children go from A, B, C to B, C, A, and after the clamped index to B, A, C. Moving B out to
// the end of the roots leaves A and C.
TEST(Objects, SiblingOrderAndReparenting) {
  Engine engine;
  GameObject* p = engine.CreateObject("P");
  GameObject* a = p->CreateChild("A");
  GameObject* b = p->CreateChild("B");
  GameObject* c = p->CreateChild("C");
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 2);
  c->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(c->GetSiblingIndex(), 2);
  p->SetParent(a);  // would make a cycle: refused
  EXPECT_EQ(p->parent(), nullptr);
  b->SetParent(nullptr);
  EXPECT_EQ(engine.roots().back().get(), b);
  EXPECT_EQ(p->childCount(), 2u);
}

// The calls come from SetParent itself. No frame runs, so there is no Start in the journal.
TEST(Objects, ReparentingIntoAnInactiveParentDisablesComponents) {
  Journal log;
  Engine engine;
  GameObject* hidden = engine.CreateObject("Hidden");
  hidden->SetActive(false);
  GameObject* a = engine.CreateObject("A");
  a->AddComponent<Recorder>(&log);
  a->SetParent(hidden);
  a->SetParent(nullptr);
  EXPECT_EQ(log, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}));
}

TEST(Objects, WorldPlacementThroughRotationAndScale) {
  Engine engine;
  GameObject* parent = engine.CreateObject("P");
  parent->transform().SetLocalPosition({100, 50, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = parent->CreateChild("C");
  child->transform().SetLocalPosition({10, 0, 0});
  // The parent's scale turns (10, 0) into (20, 0), its quarter turn into (0, 20), and its position
  // into (100, 70).
  ExpectNear(child->transform().position().xy(), {100, 70});
  ExpectNear(child->transform().InverseTransformPoint({100, 70}), {0, 0});
  child->transform().SetPosition({80, 50, 0});
  // The way back: (80, 50) lies (-20, 0) from the parent, which turns back to (0, 20) and halves
  // to (0, 10).
  ExpectNear(child->transform().localPosition().xy(), {0, 10});
  // Keeping the world placement while moving back to the root.
  child->SetParent(nullptr, true);
  // With no parent left, the child's own transform has to hold the 90 degrees and the scale of 2
  // that it used to inherit.
  ExpectNear(child->transform().position().xy(), {80, 50});
  EXPECT_NEAR(child->transform().localEulerAngles().z, 90, 1e-3f);
  ExpectNear(child->transform().lossyScale(), {2, 2});
}

TEST(Objects, RectTransformAnchorsStretchAndOffsets) {
  Engine engine;
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->transform().SetSizeDelta({1920, 1080});
  GameObject* panel = canvas->CreateChild("Panel");
  panel->transform().SetAnchors({0, 0}, {1, 1});
  panel->transform().SetSizeDelta({-40, -20});
  // Anchors at opposite corners span the whole parent, and the size delta is added to that: 1920 -
  // 40 and 1080 - 20.
  ExpectNear(panel->transform().size(), {1880, 1060});
  panel->transform().SetOffsetMin({10, 10});
  panel->transform().SetOffsetMax({-30, -10});
  // The offsets are measured from the anchored corners, so the width is 1920 - 10 - 30 and the
  // height 1080 - 10 - 10. The same size as before now sits off centre, by (10 - 30) / 2 = -10 in
  // x.
  ExpectNear(panel->transform().size(), {1880, 1060});
  ExpectNear(panel->transform().anchoredPosition(), {-10, 0});
  // A corner-anchored child: its pivot sits at the anchor plus the anchored position.
  GameObject* corner = panel->CreateChild("Corner");
  corner->transform().SetAnchors({1, 1}, {1, 1});
  corner->transform().SetPivot({1, 1});
  corner->transform().SetSizeDelta({100, 50});
  corner->transform().SetAnchoredPosition({-5, -5});
  Vec2 corners[4];
  corner->transform().GetWorldCorners(corners);
  // Index 2 is the top right corner and index 0 the bottom left. The canvas is centred on the
  // origin, so the panel's top right is (930, 530); the child's pivot lies 5 inside it at (925,
  // 525), and the opposite corner 100 by 50 further in.
  ExpectNear(corners[2], {960 - 30 - 5, 540 - 10 - 5});
  ExpectNear(corners[0], {960 - 30 - 105, 540 - 10 - 55});
}

}  // namespace
}  // namespace engine::testing
