/*
 * Checks three ways to get a shared instance: BaseMgr and SingletonMono, which are components on
 * an engine object, and Singleton, a plain object independent of any engine. The component kinds
 * look up their instance in the current engine and create an object named after the type when
 * there is none. A test engine must therefore be current before Instance() is called on them.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "foundation/base_mgr.h"
#include "foundation/singleton.h"
#include "foundation/singleton_mono.h"
#include "foundation/support/test_engine.h"

namespace lumatoy {
namespace {

class SampleMgr : public BaseMgr<SampleMgr> {
  LUMATOY_COMPONENT(SampleMgr)
};

class SampleMono : public SingletonMono<SampleMono> {
  LUMATOY_COMPONENT(SampleMono)
 public:
  void OnAwake() override { ++awakes; }
  void BeforOnDestroy() override { ++*destroyed; }
  int awakes = 0;
  inline static int s_Destroyed = 0;
  // Points at a static, so the count can still be read after the component is destroyed.
  int* destroyed = &s_Destroyed;
};

struct Counter : Singleton<Counter> {
  Counter() { ++s_Made; }
  inline static int s_Made = 0;
};

TEST(BaseMgr, InstanceCreatesAnObjectNamedAfterTheTypeOnceThenFindsIt) {
  test::TestEngine env;
  SampleMgr* first = SampleMgr::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "SampleMgr");
  EXPECT_EQ(SampleMgr::Instance(), first);
  // One root after two calls shows that the second found the first object.
  EXPECT_EQ(env.engine().roots().size(), 1u);
}

// A manager placed by hand is used whatever its object is called. Once it is destroyed, the
// remembered pointer must not be handed out again.
TEST(BaseMgr, PlacedManagerIsFoundAndADestroyedOneIsReplaced) {
  test::TestEngine env;
  SampleMgr* placed = env.engine().CreateObject("Placed")->AddComponent<SampleMgr>();
  EXPECT_EQ(SampleMgr::Instance(), placed);
  env.engine().DestroyImmediate(&placed->gameObject());
  SampleMgr* replacement = SampleMgr::Instance();
  ASSERT_NE(replacement, nullptr);
  EXPECT_EQ(replacement->gameObject().name(), "SampleMgr");
}

TEST(BaseMgr, InstanceOfAnEarlierEngineDoesNotLeakIntoTheNext) {
  SampleMgr* old = nullptr;
  test::TestEngine first;
  old = SampleMgr::Instance();
  // Making the second engine also makes it current, so an instance remembered from the first no
  // longer applies.
  test::TestEngine second;  // both alive: the current one must get its own manager
  SampleMgr* current = SampleMgr::Instance();
  EXPECT_NE(current, old);
  EXPECT_EQ(&current->engine(), &second.engine());
}

// The component sits on a child, but it is the root that is kept across loads. Unlike Global, a
// second SingletonMono is neither destroyed nor registered.
TEST(SingletonMono, FirstAwakeRegistersSurvivesLoadsAndSecondStaysAliveUnregistered) {
  test::TestEngine env;
  engine::GameObject* root = env.engine().CreateObject("Root");
  SampleMono* first = root->CreateChild("child")->AddComponent<SampleMono>();
  EXPECT_EQ(SampleMono::Instance(), first);
  EXPECT_EQ(first->awakes, 1);
  EXPECT_TRUE(env.engine().IsDontDestroyOnLoad(root));
  SampleMono* second = env.engine().CreateObject("Other")->AddComponent<SampleMono>();
  EXPECT_EQ(SampleMono::Instance(), first);
  EXPECT_TRUE(second->IsAlive());
}

TEST(SingletonMono, DestroyCallsTheHookAndTheNextReadMakesAReplacement) {
  test::TestEngine env;
  // The count is static and carries over between tests, so it starts from zero here.
  SampleMono::s_Destroyed = 0;
  SampleMono* first = SampleMono::Instance();
  EXPECT_EQ(first->gameObject().name(), "SampleMono");
  env.engine().DestroyImmediate(&first->gameObject());
  EXPECT_EQ(SampleMono::s_Destroyed, 1);
  SampleMono* next = SampleMono::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->IsAlive());
}

TEST(Singleton, MadeOnceUntilReset) {
  // Reset before zeroing the count, so that the next Instance() call has to construct.
  Counter::ResetInstance();
  Counter::s_Made = 0;
  Counter& a = Counter::Instance();
  EXPECT_EQ(&Counter::Instance(), &a);
  EXPECT_EQ(Counter::s_Made, 1);
  Counter::ResetInstance();
  Counter::Instance();
  EXPECT_EQ(Counter::s_Made, 2);
  Counter::ResetInstance();
}

TEST(BaseMgr, NoCurrentEngineIsAClearError) {
  // Guards the check below: with an engine left current by another test, Instance() would create a
  // manager instead of throwing.
  ASSERT_EQ(engine::Engine::Current(), nullptr);
  EXPECT_THROW(SampleMgr::Instance(), std::logic_error);
}

}  // namespace
}  // namespace lumatoy
