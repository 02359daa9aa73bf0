/*
 * Exercises the keyed listener hubs, above all what happens when a handler changes the list that
 * Dispatch is walking. Handlers run in the order they were added, and the walk sees the live list,
 * so removals shift it and additions extend it. A handler is identified by its token address, not
 * by its function. The hubs are process-wide instances, so the tests reset them to keep handlers
 * from reaching another test.
 */
#include "foundation/dispatcher_base.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "foundation/common_dispatcher.h"
#include "foundation/sdk_event_dispatcher.h"
#include "foundation/ui_dispatcher.h"

namespace lumatoy {
namespace {

class DispatcherBaseTest : public ::testing::Test {
 protected:
  bool m_Fresh = (UIDispatcher::ResetInstance(), true);  // before `hub` takes the instance
  // The handlers capture this fixture, so the hub holding them is dropped before the fixture's
  // members go.
  ~DispatcherBaseTest() override { UIDispatcher::ResetInstance(); }
  UIDispatcher& hub = UIDispatcher::Instance();
  std::vector<std::string> log;
  int t1 = 0, t2 = 0, t3 = 0;
  // The token is what removal matches; the name serves only the log.
  Delegate<std::any> Logger(int* token, std::string name) {
    return Delegate<std::any>(token, [this, name](std::any) { log.push_back(name); });
  }
};

// Handler 1 leaves position 0, handler 2 slides into it, and the walk moves on to position 1,
// which now holds 3. The second dispatch starts at 2 and misses nobody.
TEST_F(DispatcherBaseTest, SelfRemovalDuringDispatchSkipsTheNextHandler) {
  hub.AddEventListener("K", Delegate<std::any>(&t1, [this](std::any) {
    log.push_back("1");
    hub.RemoveEventListener("K", Delegate<std::any>(&t1, nullptr));
  }));
  hub.AddEventListener("K", Logger(&t2, "2"));
  hub.AddEventListener("K", Logger(&t3, "3"));
  hub.Dispatch("K");
  EXPECT_EQ(log, (std::vector<std::string>{"1", "3"}));
  log.clear();
  hub.Dispatch("K");
  EXPECT_EQ(log, (std::vector<std::string>{"2", "3"}));
}

// The size check lets only the first run add a handler, so a further dispatch would not lengthen
// the list.
TEST_F(DispatcherBaseTest, HandlerAddedDuringDispatchRunsInTheSameWalk) {
  hub.AddEventListener("K", Delegate<std::any>(&t1, [this](std::any) {
    log.push_back("1");
    if (log.size() == 1) hub.AddEventListener("K", Logger(&t2, "added"));
  }));
  hub.Dispatch("K");
  EXPECT_EQ(log, (std::vector<std::string>{"1", "added"}));
}

// One removal takes away one of the two equal entries, so the key survives the first call and goes
// with the second.
TEST_F(DispatcherBaseTest, RemovingTheLastHandlerRemovesTheKey) {
  hub.AddEventListener("K", Logger(&t1, "1"));
  hub.AddEventListener("K", Logger(&t1, "1"));  // duplicates allowed
  hub.RemoveEventListener("K", Logger(&t1, "1"));
  ASSERT_EQ(hub.dic.count("K"), 1u);
  hub.RemoveEventListener("K", Logger(&t1, "1"));
  EXPECT_EQ(hub.dic.count("K"), 0u);
  hub.Dispatch("K");
  EXPECT_TRUE(log.empty());
}

// The two removals empty the list and erase its key while Dispatch is still inside it, so the walk
// must stop without reaching handler 2.
TEST_F(DispatcherBaseTest, HandlerRemovingTheWholeKeyEndsTheWalk) {
  hub.AddEventListener("K", Delegate<std::any>(&t1, [this](std::any) {
    hub.RemoveEventListener("K", Delegate<std::any>(&t1, nullptr));
    hub.RemoveEventListener("K", Delegate<std::any>(&t2, nullptr));
  }));
  hub.AddEventListener("K", Logger(&t2, "2"));
  hub.Dispatch("K");
  EXPECT_TRUE(log.empty());
}

TEST_F(DispatcherBaseTest, ArgumentReachesHandlerAndHubsAreSeparate) {
  float seen = -1;
  // any_cast needs the exact type, so the raiser must pass 0.5f; a double would throw
  // std::bad_any_cast.
  hub.AddEventListener(UIDispatcher::UpdateProcess,
                       Delegate<std::any>(&t1, [&](std::any p) { seen = std::any_cast<float>(p); }));
  hub.Dispatch(UIDispatcher::UpdateProcess, 0.5f);
  EXPECT_FLOAT_EQ(seen, 0.5f);
  SDK::Common::SDKEventDispatcher::Instance().Dispatch(UIDispatcher::UpdateProcess, 1.0f);
  EXPECT_FLOAT_EQ(seen, 0.5f);
}

TEST(BattleDispatcher, ClearAllListenerEmptiesEveryKey) {
  BattleDispatcher::ResetInstance();
  int token = 0, runs = 0;
  BattleDispatcher::Instance().AddEventListener("A", Delegate<std::any>(&token, [&](std::any) { ++runs; }));
  BattleDispatcher::Instance().ClearAllListener();
  BattleDispatcher::Instance().Dispatch("A");
  EXPECT_EQ(runs, 0);
  // The handler refers to locals of this test, so the instance must not outlive it.
  BattleDispatcher::ResetInstance();
}

}  // namespace
}  // namespace lumatoy
