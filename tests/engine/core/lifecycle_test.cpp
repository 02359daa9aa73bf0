// Life-cycle order: creation, activation, Start before the first Update, deferred and immediate
// destruction, objects created or destroyed while a frame runs.

#include <gtest/gtest.h>

#include "engine/core/support/recorder.h"

namespace engine::testing {
namespace {

// No test runs more than two frames of this length, so at most 0.008 s builds up and FixedUpdate
// stays out of the expected journals. Tests that want fixed steps pass 0.02f or 0.04f instead.
constexpr float kFrame = 0.004f;  // a fixed step every fifth frame: short tests see none

struct LifecycleTest : ::testing::Test {
  Journal log;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  // The object is active unless its parent is not, so Awake and OnEnable have already run when Add
  // returns. Hooks set on the returned recorder catch only later calls; a test that needs to act
  // in Awake or before it builds its Recorder by hand.
  Recorder* Add(const std::string& name, GameObject* parent = nullptr) {
    return engine.CreateObject(name, parent)->AddComponent<Recorder>(&log);
  }
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdateOnly) {
  Add("A");
  EXPECT_EQ(log, (Journal{"A.Awake", "A.OnEnable"}));
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"}));
}

// A frame of 0.02 s holds exactly one fixed step. The step runs ahead of Update, so Start has to
// come before the step and not merely before Update.
TEST_F(LifecycleTest, StartPrecedesTheFirstFixedUpdate) {
  Add("A");
  engine.Frame(0.02f);
  EXPECT_EQ(log, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update"}));
}

// Under an inactive parent even Awake is held back. SetActive(true) then delivers Awake and
// OnEnable inside the call itself, while Start still waits for the next frame.
TEST_F(LifecycleTest, InactiveParentDefersEverythingUntilActivated) {
  GameObject* parent = engine.CreateObject("P");
  parent->SetActive(false);
  Add("C", parent);
  engine.Frame(kFrame);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (Journal{"C.Awake", "C.OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(log.back(), "C.Update");
}

// OnEnable needs three things at once: an active parent, an active object and an enabled
// component. A call is due only when the combined result flips, so six switches give just one
// OnDisable and one more OnEnable.
TEST_F(LifecycleTest, EnableAndDisableCallsPairAcrossParentAndSelf) {
  GameObject* parent = engine.CreateObject("P");
  Recorder* child = Add("C", parent);
  parent->SetActive(false);
  child->gameObject().SetActive(false);  // already inactive in the hierarchy: no second call
  parent->SetActive(true);               // child still inactive itself: no call
  child->SetEnabled(false);
  child->gameObject().SetActive(true);   // component disabled: no OnEnable
  // The last of the three conditions comes true here, which gives the single second OnEnable.
  child->SetEnabled(true);
  EXPECT_EQ(log, (Journal{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakensButStartsOnlyOnceEnabled) {
  GameObject* a = engine.CreateObject("A");
  // Built by hand because it must be disabled before it is attached; Add would have enabled it
  // already.
  auto* recorder = new Recorder(&log);
  recorder->SetEnabled(false);
  a->AddComponentInstance(std::unique_ptr<Component>(recorder));
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Journal{"A.Awake"}));
  recorder->SetEnabled(true);
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  Recorder* spawner = Add("S");
  spawner->onUpdate = [&] {
    // Without the frame check the second frame would create another "New" and put its Awake and
    // OnEnable into the journal as well.
    if (engine.time().frameCount() == 1) Add("New");
  };
  engine.Frame(kFrame);
  EXPECT_EQ(Only(log, "New"), (Journal{"New.Awake", "New.OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(Only(log, "New"), (Journal{"New.Awake", "New.OnEnable", "New.Start", "New.Update"}));
}

// Unlike an object made during Update, one made during Start is still in time for the Start and
// Update of the running frame.
TEST_F(LifecycleTest, ObjectCreatedDuringStartUpdatesInTheSameFrame) {
  Recorder* spawner = Add("S");
  spawner->onStart = [&] { Add("New"); };
  engine.Frame(kFrame);
  EXPECT_EQ(Only(log, "New"), (Journal{"New.Awake", "New.OnEnable", "New.Start", "New.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedInAFixedStepStartsBeforeTheNextStep) {
  Recorder* spawner = Add("S");
  bool spawned = false;
  spawner->onFixedUpdate = [&] {
    if (!spawned) Add("New");
    spawned = true;
  };
  // S creates New in the first step. New starts before the second step and takes part in it, hence
  // one FixedUpdate, and then joins the frame's Update.
  engine.Frame(0.04f);  // two fixed steps
  EXPECT_EQ(Only(log, "New"),
            (Journal{"New.Awake", "New.OnEnable", "New.Start", "New.FixedUpdate", "New.Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
  Recorder* a = Add("A");
  Recorder* b = Add("B");
  // Taken while B is alive, because the raw pointer b can't be asked whether its object still
  // exists.
  Ref<GameObject> bObject(&b->gameObject());
  a->onUpdate = [&] {
    if (bObject) engine.Destroy(bObject.Get());
    EXPECT_TRUE(bObject);  // still there for the rest of the frame
  };
  engine.Frame(kFrame);
  EXPECT_FALSE(bObject);
  EXPECT_EQ(Only(log, "B"),
            (Journal{"B.Awake", "B.OnEnable", "B.Start", "B.Update", "B.OnDisable", "B.OnDestroy"}));
}

// A was created first and is updated first, so B is gone before its own turn comes in the same
// walk.
TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheVictimsUpdate) {
  Recorder* a = Add("A");
  Recorder* b = Add("B");
  a->onUpdate = [&] {
    if (Ref<Recorder>(b)) engine.DestroyImmediate(&b->gameObject());
  };
  engine.Frame(kFrame);
  EXPECT_EQ(Only(log, "B").back(), "B.OnDestroy");
  EXPECT_EQ(std::count(log.begin(), log.end(), "B.Update"), 0);
}

TEST_F(LifecycleTest, DestroyingAParentTearsDownChildrenAndClearsRefs) {
  GameObject* parent = engine.CreateObject("P");
  parent->AddComponent<Recorder>(&log);
  Recorder* child = Add("C", parent);
  GameObject* sleeping = engine.CreateObject("Z", parent);
  sleeping->SetActive(false);
  // Z is switched off before the recorder is added, so its Awake never runs. Without an Awake
  // there is no OnDisable or OnDestroy to match it.
  sleeping->AddComponent<Recorder>(&log);  // never awoken: gets no call at all
  Ref<Recorder> childRef(child);
  engine.Destroy(parent);
  engine.Frame(kFrame);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(Only(log, "Z").empty());
  EXPECT_EQ(Only(log, "C").back(), "C.OnDestroy");
  EXPECT_TRUE(engine.roots().empty());
}

// Teardown makes two passes over the tree, parent before child: OnDisable for all of it, then
// OnDestroy. During any OnDestroy the rest of the tree is therefore already disabled but not yet
// torn down.
TEST_F(LifecycleTest, DestroyDisablesEveryComponentAndChildBeforeAnyOnDestroy) {
  GameObject* parent = engine.CreateObject("P");
  parent->AddComponent<Recorder>(&log);
  parent->AddComponent<Recorder>(&log);
  Add("C", parent);
  log.clear();
  engine.DestroyImmediate(parent);
  EXPECT_EQ(log, (Journal{"P.OnDisable", "P.OnDisable", "C.OnDisable", "P.OnDestroy",
                          "P.OnDestroy", "C.OnDestroy"}));
}

// Two components are destroyed by more than one route: third is already queued when its object
// goes, and first is destroyed again from second's OnDestroy. Three recorders must still give
// three OnDisable and three OnDestroy calls.
TEST_F(LifecycleTest, ComponentsDestroyedDuringTheirObjectsTeardownGetEachCallOnce) {
  GameObject* object = engine.CreateObject("O");
  Recorder* first = object->AddComponent<Recorder>(&log);
  Recorder* second = object->AddComponent<Recorder>(&log);
  Recorder* third = object->AddComponent<Recorder>(&log);
  engine.Destroy(third);  // pending when the whole object goes
  second->onDestroy = [&] { engine.DestroyImmediate(first); };  // first already had its call
  log.clear();
  engine.DestroyImmediate(object);
  EXPECT_EQ(log, (Journal{"O.OnDisable", "O.OnDisable", "O.OnDisable", "O.OnDestroy",
                          "O.OnDestroy", "O.OnDestroy"}));
}

// A's OnDisable changes the tree that is being torn down. The added recorder and "Late" leave no
// entries, and B gets one OnDisable although it is both switched off by hand and torn down with
// its parent.
TEST_F(LifecycleTest, WhatTeardownCallbacksAddOrSwitchOnGetsNoCalls) {
  Recorder* a = Add("A");
  Recorder* b = Add("B", &a->gameObject());
  a->onDisable = [&] {
    a->gameObject().AddComponent<Recorder>(&log);
    Add("Late", &a->gameObject());
    b->SetEnabled(false);
    b->SetEnabled(true);  // not back on while its parent is going
  };
  log.clear();
  engine.DestroyImmediate(&a->gameObject());
  EXPECT_EQ(log, (Journal{"A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"}));
}

// The component list shrinks while SetActive is going through it. A walk by plain index would step
// over the second recorder, whose OnDisable is the last entry expected here.
TEST_F(LifecycleTest, AComponentRemovingItselfOnDisableDoesNotHideItsNeighbour) {
  GameObject* object = engine.CreateObject("O");
  Recorder* first = object->AddComponent<Recorder>(&log);
  object->AddComponent<Recorder>(&log);
  first->onDisable = [&] { engine.DestroyImmediate(first); };
  log.clear();
  object->SetActive(false);
  EXPECT_EQ(log, (Journal{"O.OnDisable", "O.OnDestroy", "O.OnDisable"}));
}

TEST_F(LifecycleTest, OnDestroyThatDestroysItselfAgainIsHarmless) {
  Recorder* a = Add("A");
  a->onDestroy = [&] { engine.DestroyImmediate(&a->gameObject()); };
  a->onDisable = [&] { engine.Destroy(&a->gameObject()); };
  engine.DestroyImmediate(&a->gameObject());
  // This frame gives the deferred Destroy queued from OnDisable its chance to act; it must find
  // nothing left to do and add no second pair of calls.
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

// The lookup stops finding the component as soon as Destroy is called, though it leaves the
// object's list later. It is destroyed before its first frame, so neither Start nor Update
// appears.
TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyThatComponent) {
  Recorder* a = Add("A");
  GameObject* object = &a->gameObject();
  engine.Destroy(a);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);  // already gone for lookups
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_TRUE(object->components().empty());
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectGetsNoOnEnable) {
  GameObject* a = engine.CreateObject("A");
  auto* r = new Recorder(&log);
  // The hook must be in place before the recorder is attached, since attaching to an active object
  // runs Awake at once. No OnDisable follows either, because the component was never enabled.
  r->onAwake = [a] { a->SetActive(false); };
  a->AddComponentInstance(std::unique_ptr<Component>(r));
  engine.Frame(kFrame);
  EXPECT_EQ(log, (Journal{"A.Awake"}));
}

// Between BeginConstruction and EndConstruction no call goes out, so H can be switched off after
// its recorder is added and still get none. At the end each object gets Awake and OnEnable
// together before the next object's turn.
TEST_F(LifecycleTest, ConstructionDefersCallsUntilTheTreeIsDone) {
  engine.BeginConstruction();
  GameObject* root = engine.CreateObject("R");
  root->AddComponent<Recorder>(&log);
  GameObject* hidden = engine.CreateObject("H", root);
  hidden->AddComponent<Recorder>(&log);
  hidden->SetActive(false);
  Add("C", root);
  EXPECT_TRUE(log.empty());
  engine.EndConstruction(root);
  EXPECT_EQ(log, (Journal{"R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(LifecycleTest, SceneChangeKeepsOnlyDontDestroyOnLoadRoots) {
  engine.RegisterScene("Next", [this](Engine&) { Add("Built"); });
  Recorder* kept = Add("Kept");
  Recorder* child = Add("KeptChild", &kept->gameObject());
  Recorder* gone = Add("Gone");
  engine.DontDestroyOnLoad(&child->gameObject());  // keeps the whole root
  Ref<Recorder> goneRef(gone);
  // LoadScene is called from an object that the change removes. By the end of that frame the old
  // roots are gone and the new scene is built, with the kept root still first in the list.
  gone->onUpdate = [this] { engine.LoadScene("Next"); };
  engine.Frame(kFrame);
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(engine.activeSceneName(), "Next");
  ASSERT_EQ(engine.roots().size(), 2u);
  EXPECT_EQ(engine.roots()[0]->name(), "Kept");
  EXPECT_EQ(engine.roots()[1]->name(), "Built");
  engine.LoadScene("Missing");  // logged, nothing changes
  engine.Frame(kFrame);
  EXPECT_EQ(engine.roots().size(), 2u);
}

struct Focus : Component {
  LUMATOY_COMPONENT(Focus)
 public:
  int calls = 0;
  void OnApplicationFocus(bool) override { ++calls; }
};

// The call arrives inside SetApplicationFocus, with no frame needed. A count of exactly 1 also
// shows that the frame before it sent none.
TEST_F(LifecycleTest, ApplicationFocusReachesActiveComponentsOnly) {
  Focus* on = engine.CreateObject("On")->AddComponent<Focus>();
  GameObject* off = engine.CreateObject("Off");
  Focus* hidden = off->AddComponent<Focus>();
  off->SetActive(false);
  engine.Frame(kFrame);
  engine.SetApplicationFocus(false);
  EXPECT_EQ(on->calls, 1);
  EXPECT_EQ(hidden->calls, 0);
}

}  // namespace
}  // namespace engine::testing
