/*
 * Checks the string-keyed bus on which listeners register either plain or with typed arguments. A
 * raise runs the typed listeners whose signature matches its arguments, then the plain ones. It
 * works on the listeners registered when it began, unlike the UIDispatcher hubs, whose walk sees
 * changes at once. The bus goes with the current engine, so a test engine has to exist before the
 * bus is fetched.
 */
#include "foundation/dispather.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/support/test_engine.h"

namespace lumatoy {
namespace {

// Listeners write to a log they do not own, so several can share one and the order between them
// shows.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void Plain() { log->push_back(name); }
  void Other() { log->push_back(name + "-other"); }
  void OnBool(bool v) { log->push_back(name + (v ? ":true" : ":false")); }
  void OnInt(int v) { log->push_back(name + ":" + std::to_string(v)); }
  void OnThree(int a, bool b, std::string c) { log->push_back(name + ":" + std::to_string(a) + (b ? "T" : "F") + c); }
};

class DispatherTest : public ::testing::Test {
 protected:
  test::TestEngine env;
  // Bound after env because members initialise in declaration order and the bus comes from the
  // engine that env sets up.
  Dispather& bus = *Dispather::Instance();
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
};

// Removal matches the receiver together with the member function, which is why a's Other stays and
// b's Plain removes nothing.
TEST_F(DispatherTest, SameListenerTwiceRunsTwiceAndOneRemovalTakesOneAway) {
  bus.AddEventListener("GotoLevel", &a, &Listener::Plain);
  bus.AddEventListener("GotoLevel", &a, &Listener::Plain);
  bus.AddEventListener("GotoLevel", &a, &Listener::Other);  // same receiver, other operation
  bus.TriggerEvent("GotoLevel");
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "a-other"}));
  log.clear();
  bus.RemoveEventListener("GotoLevel", &a, &Listener::Plain);
  bus.RemoveEventListener("GotoLevel", &b, &Listener::Plain);  // not registered: no effect
  bus.TriggerEvent("GotoLevel");
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a-other"}));
}

// The typed listener goes first although the plain one was registered earlier.
TEST_F(DispatherTest, TypedRaiseRunsTypedThenPlainListenersButPlainRaiseOnlyPlain) {
  bus.AddEventListener("StopGame", &a, &Listener::Plain);
  bus.AddEventListener("StopGame", &b, &Listener::OnBool);
  bus.TriggerEvent("StopGame", true);
  EXPECT_EQ(log, (std::vector<std::string>{"b:true", "a"}));
  log.clear();
  bus.TriggerEvent("StopGame");
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// Arguments are not converted to fit: raising with 1 does not call OnBool, although an int would
// convert to bool.
TEST_F(DispatherTest, OneTypedSignaturePerNameAndMismatchedRaiseReachesOnlyPlain) {
  bus.AddEventListener("PlayerMove", &a, &Listener::OnInt);
  bus.AddEventListener("PlayerMove", &b, &Listener::OnBool);  // replaces the int record
  bus.AddEventListener("PlayerMove", &a, &Listener::Plain);
  bus.TriggerEvent("PlayerMove", 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  log.clear();
  bus.TriggerEvent("PlayerMove", false);
  EXPECT_EQ(log, (std::vector<std::string>{"b:false", "a"}));
}

TEST_F(DispatherTest, ThreeArgumentsAndLambdasByToken) {
  bus.AddEventListener("X", &a, &Listener::OnThree);
  int token = 0;
  bus.AddEventListener("X", Delegate<int, bool, std::string>(&token, [&](int, bool, std::string) { log.push_back("l"); }));
  // The string is spelled out because the argument types must match the registered signature; a
  // bare literal would be a const char*.
  bus.TriggerEvent("X", 2, true, std::string("z"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:2Tz", "l"}));
  log.clear();
  // A null function is enough here, since a delegate is found by its token.
  bus.RemoveEventListener("X", Delegate<int, bool, std::string>(&token, nullptr));
  bus.TriggerEvent("X", 3, false, std::string("y"));
  EXPECT_EQ(log, (std::vector<std::string>{"a:3Fy"}));
}

// In the first raise a still runs although it was just removed, and b waits. The second raise runs
// b once: the handler adds b again, but that second entry would count only from a third raise.
TEST_F(DispatherTest, ChangesDuringARaiseCountFromTheNextRaise) {
  int token = 0;
  bus.AddEventListener("E", Delegate<>(&token, [&] {
    log.push_back("first");
    bus.RemoveEventListener("E", &a, &Listener::Plain);
    bus.AddEventListener("E", &b, &Listener::Plain);
  }));
  bus.AddEventListener("E", &a, &Listener::Plain);
  bus.TriggerEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "a"}));
  log.clear();
  bus.TriggerEvent("E");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "b"}));
}

// The exception leaves TriggerEvent unchanged, so listeners after the failing one are not run.
TEST_F(DispatherTest, FailingListenerStopsTheRaiseAndReachesTheRaiser) {
  int token = 0;
  bus.AddEventListener("E", Delegate<>(&token, [] { throw std::runtime_error("boom"); }));
  bus.AddEventListener("E", &a, &Listener::Plain);
  EXPECT_THROW(bus.TriggerEvent("E"), std::runtime_error);
  EXPECT_TRUE(log.empty());
  bus.TriggerEvent("nobody listens");  // nothing happens
}

struct BaseListener {
  int runs = 0;
  void Hit() { ++runs; }
};
struct DerivedListener : BaseListener {};

// Hit is declared in the base, so &DerivedListener::Hit has the type of a BaseListener member
// pointer. Registration must accept a receiver whose type differs from the member's class, and
// both spellings must name the same listener for the removal to work.
TEST_F(DispatherTest, InheritedOperationRegistersAndRemovesThroughTheDerivedReceiver) {
  DerivedListener d;
  bus.AddEventListener("E", &d, &DerivedListener::Hit);
  bus.TriggerEvent("E");
  bus.RemoveEventListener("E", &d, &BaseListener::Hit);
  bus.TriggerEvent("E");
  EXPECT_EQ(d.runs, 1);
}

// The inner scope destroys the first engine, while the listener itself lives on; the empty log
// therefore shows that the registration is gone, not the receiver.
TEST(DispatherScene, NewEngineStartsWithAFreshBus) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  {
    test::TestEngine first;
    Dispather::Instance()->AddEventListener("E", &a, &Listener::Plain);
  }
  test::TestEngine second;
  Dispather::Instance()->TriggerEvent("E");
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace lumatoy
