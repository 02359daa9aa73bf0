// Placement watchers hear of every change that can move their object, and of nothing else.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine::testing {
namespace {

// Counts the two kinds of notice apart, so a test can show that one change does not also arrive as
// the other.
struct CountingWatcher final : PlacementWatcher {
  int placements = 0, layers = 0;
  void OnPlacementChanged() override { ++placements; }
  void OnLayerChanged() override { ++layers; }
};

// Two trees: Root > Parent > Child and Sibling, and Other by itself. The engine must stay the
// first member, since the initialisers below it create objects in it.
struct Scene {
  Engine engine;
  GameObject* root = engine.CreateObject("Root");
  GameObject* parent = root->CreateChild("Parent");
  GameObject* child = parent->CreateChild("Child");
  GameObject* sibling = parent->CreateChild("Sibling");
  GameObject* other = engine.CreateObject("Other");
};

// One row of the table: a change to make to a fresh scene, and whether a watcher on Child must
// hear of it. The name becomes part of the test's name, so it must be unique and hold only letters
// and digits.
struct ChangeCase {
  const char* name;
  void (*change)(Scene&);
  bool heard;
};

// The rows cover Child itself, its ancestors, and objects that cannot move it. Depth alone and the
// order among siblings do not count as a move.
const ChangeCase kChanges[] = {
    {"OwnPosition",
     [](Scene& s) {
       s.child->transform().SetLocalPosition({5, 0});
     },
     true},
    {"OwnAnchoredPosition",
     [](Scene& s) {
       s.child->transform().SetAnchoredPosition({5, 0});
     },
     true},
    {"OwnRotation",
     [](Scene& s) {
       s.child->transform().SetLocalEulerAngles({0, 0, 30});
     },
     true},
    {"OwnScale",
     [](Scene& s) {
       s.child->transform().SetLocalScale({2, 2, 1});
     },
     true},
    {"OwnSize",
     [](Scene& s) {
       s.child->transform().SetSize({10, 10});
     },
     true},
    {"OwnOffsets",
     [](Scene& s) {
       s.child->transform().SetOffsetMin({-3, -3});
     },
     true},
    {"OwnPivot",
     [](Scene& s) {
       s.child->transform().SetPivot({0, 0});
     },
     true},
    {"ParentSize",
     [](Scene& s) {
       // Child is laid out by anchors inside its parent's rectangle, so a new parent size counts
       // as a change even though nothing on Child was set.
       s.parent->transform().SetSizeDelta({200, 100});
     },
     true},
    {"ParentAnchors",
     [](Scene& s) {
       s.parent->transform().SetAnchors({0, 0}, {1, 1});
     },
     true},
    {"RootMoved",
     [](Scene& s) {
       // Root is two levels above Child, so the notice has to pass down through Parent.
       s.root->transform().SetPosition({0, 9, 0});
     },
     true},
    {"Reparented", [](Scene& s) { s.child->SetParent(s.other); }, true},
    {"ParentReparented", [](Scene& s) { s.parent->SetParent(s.other, true); }, true},
    {"SiblingMoved",
     [](Scene& s) {
       // Sibling shares Child's parent but has no part in where Child is placed.
       s.sibling->transform().SetLocalPosition({5, 0});
     },
     false},
    {"OtherRootMoved",
     [](Scene& s) {
       s.other->transform().SetLocalPosition({5, 0});
     },
     false},
    {"OwnDepthOnly", [](Scene& s) { s.child->transform().SetLocalZ(3); }, false},
    {"SiblingOrder", [](Scene& s) { s.child->SetAsLastSibling(); }, false},
};

class PlacementWatch : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PlacementWatch, HeardExactlyWhenTheObjectCanHaveMoved) {
  Scene s;
  CountingWatcher w;
  s.child->transform().AddWatcher(w);
  GetParam().change(s);
  // Only whether the watcher was told matters here; one change may report more than once.
  EXPECT_EQ(w.placements > 0, GetParam().heard);
  EXPECT_EQ(w.layers, 0);
  // w is declared after the scene and is destroyed before it, so it has to be taken off while both
  // still exist.
  s.child->transform().RemoveWatcher(w);
}

INSTANTIATE_TEST_SUITE_P(Changes, PlacementWatch, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementWatchers, FollowTheirObjectToItsNewParent) {
  Scene s;
  CountingWatcher w;
  s.child->transform().AddWatcher(w);
  // The count covers a whole subtree: Root has no watcher of its own but counts the one two levels
  // down.
  EXPECT_EQ(s.root->transform().watchersBelow(), 1u);
  s.child->SetParent(s.other);
  EXPECT_EQ(s.root->transform().watchersBelow(), 0u);
  EXPECT_EQ(s.other->transform().watchersBelow(), 1u);
  // The move to Other was itself heard, so the count starts again from zero.
  w.placements = 0;
  s.root->transform().SetLocalPosition({1, 1});  // the old ancestors no longer move it
  EXPECT_EQ(w.placements, 0);
  s.other->transform().SetLocalPosition({1, 1});
  EXPECT_EQ(w.placements, 1);
  // A whole subtree moves with its count.
  s.other->SetParent(s.parent);
  EXPECT_EQ(s.root->transform().watchersBelow(), 1u);
  s.root->transform().SetLocalPosition({2, 2});
  EXPECT_EQ(w.placements, 3);  // the move under Parent, then Root
  s.child->transform().RemoveWatcher(w);
  EXPECT_EQ(s.root->transform().watchersBelow(), 0u);
  s.root->transform().SetLocalPosition({3, 3});
  EXPECT_EQ(w.placements, 3);
  // The watcher also knows what it watches, and removal clears that side too.
  EXPECT_EQ(w.watched(), nullptr);
}

TEST(PlacementWatchers, SeveralOnOneObjectAllHearAndLeaveAlone) {
  Scene s;
  CountingWatcher a, b, c;
  for (CountingWatcher* w : {&a, &b, &c}) s.child->transform().AddWatcher(*w);
  s.child->transform().AddWatcher(b);  // twice: still one registration
  EXPECT_EQ(s.parent->transform().watchersBelow(), 3u);
  s.child->transform().RemoveWatcher(b);
  // If this removal took effect, a would miss the parent's move below.
  s.sibling->transform().RemoveWatcher(a);  // not watching that one: ignored
  s.parent->transform().SetLocalPosition({1, 0});
  EXPECT_EQ(a.placements, 1);
  EXPECT_EQ(b.placements, 0);
  EXPECT_EQ(c.placements, 1);
  // A watcher belongs to one transform at a time, so adding it here ends its registration with
  // Child. Child keeps only c, while Parent, above both, still counts two.
  s.sibling->transform().AddWatcher(a);  // moves over from Child
  EXPECT_EQ(s.child->transform().watchersBelow(), 1u);
  EXPECT_EQ(s.parent->transform().watchersBelow(), 2u);
  s.sibling->transform().RemoveWatcher(a);
  s.child->transform().RemoveWatcher(c);
  EXPECT_EQ(s.root->transform().watchersBelow(), 0u);
}

// Unlike placement, a layer is not passed down: the watcher on Child hears nothing when Parent's
// layer changes. A layer change is no placement change either.
TEST(PlacementWatchers, LayerChangesReachOnlyTheObjectsOwnWatchers) {
  Scene s;
  CountingWatcher own, below;
  s.parent->transform().AddWatcher(own);
  s.child->transform().AddWatcher(below);
  s.parent->SetLayer(8);
  s.parent->SetLayer(8);  // unchanged: nothing to tell
  EXPECT_EQ(own.layers, 1);
  EXPECT_EQ(below.layers, 0);
  EXPECT_EQ(own.placements + below.placements, 0);
  s.parent->transform().RemoveWatcher(own);
  s.child->transform().RemoveWatcher(below);
}

}  // namespace
}  // namespace engine::testing
