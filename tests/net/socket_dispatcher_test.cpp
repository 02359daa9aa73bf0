/*
 * Checks how the socket hub calls, skips and drops handlers when several share a key or change the
 * list during a dispatch. Each test registers methods of two recorders or a lambda on its own hub,
 * dispatches a body of three bytes, and compares the shared log, whose entries such as "a:3" show
 * both who was called and in which order. Handlers are removed by building a new one from the same
 * object and method, so these tests also depend on how handlers compare.
 */
#include "net/socket_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumatoy {
namespace {

using Buffer = SocketDispatcher::Buffer;

// Writes to a log it does not own. The hub pointer is needed only by `OnOnce`, which changes the
// list while it is being dispatched.
struct Recorder {
  std::vector<std::string>* log = nullptr;
  std::string name;
  SocketDispatcher* hub = nullptr;
  void OnMessage(Buffer buffer) { log->push_back(name + ":" + (buffer ? std::to_string(buffer->size()) : "null")); }
  void OnOnce(Buffer buffer) {
    OnMessage(buffer);
    // The handler built here is a new object, so it matches the registered one only if equality
    // goes by target and method.
    hub->RemoveEventListener("Message3004", SocketDispatcher::Handler(this, &Recorder::OnOnce));
  }
};

class SocketDispatcherTest : public ::testing::Test {
 protected:
  SocketDispatcher hub;
  std::vector<std::string> log;
  std::vector<uint8_t> body{1, 2, 3};
  // Declared after `log` and `hub`, whose addresses both recorders keep.
  Recorder a{&log, "a", &hub}, b{&log, "b", &hub};
};

TEST_F(SocketDispatcherTest, CallsHandlersInOrderIncludingDuplicates) {
  // Registered through `MessageKey`, while the rest use the literal; the expected order holds only
  // if both give the same key.
  hub.AddEventListener(SocketDispatcher::MessageKey(2002), {&a, &Recorder::OnMessage});
  hub.AddEventListener("Message2002", {&b, &Recorder::OnMessage});
  hub.AddEventListener("Message2002", {&a, &Recorder::OnMessage});
  hub.Dispatch("Message2002", &body);
  hub.Dispatch("OffLineLogin", nullptr);  // no handlers: nothing happens
  hub.AddEventListener("OffLineLogin", {&b, &Recorder::OnMessage});
  hub.Dispatch("OffLineLogin", nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:3", "a:3", "b:null"}));
}

TEST_F(SocketDispatcherTest, RemovingWithAnEqualNewHandlerDropsTheFirstRegistration) {
  hub.AddEventListener("Message4002", {&a, &Recorder::OnMessage});
  hub.AddEventListener("Message4002", {&a, &Recorder::OnMessage});
  hub.RemoveEventListener("Message4002", SocketDispatcher::Handler(&a, &Recorder::OnMessage));
  hub.RemoveEventListener("Message4002", SocketDispatcher::Handler(&b, &Recorder::OnMessage));  // not there
  hub.RemoveEventListener("Message9", SocketDispatcher::Handler(&a, &Recorder::OnMessage));     // unknown key
  hub.Dispatch("Message4002", &body);
  // One of two equal registrations is left, so a removal takes away one entry and not all that
  // match.
  EXPECT_EQ(log, std::vector<std::string>{"a:3"});
  hub.RemoveEventListener("Message4002", SocketDispatcher::Handler(&a, &Recorder::OnMessage));
  EXPECT_FALSE(hub.HasListeners("Message4002"));
}

TEST_F(SocketDispatcherTest, AHandlerThatRemovesItselfRunsOnceAndTheOthersStillRun) {
  hub.AddEventListener("Message3004", {&a, &Recorder::OnOnce});
  hub.AddEventListener("Message3004", {&b, &Recorder::OnMessage});
  hub.Dispatch("Message3004", &body);
  hub.Dispatch("Message3004", &body);
  // In the first dispatch, removing "a" must not make the loop skip "b"; in the second, only "b"
  // remains.
  EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:3", "b:3"}));
}

TEST_F(SocketDispatcherTest, AHandlerRemovedByAnEarlierOneIsNotCalled) {
  // Registered first, so it runs before "b" and takes it out while the same dispatch is still
  // under way.
  hub.AddEventListener("Message3004", SocketDispatcher::Handler(&hub, [this](Buffer) {
    hub.RemoveEventListener("Message3004", SocketDispatcher::Handler(&b, &Recorder::OnMessage));
  }));
  hub.AddEventListener("Message3004", {&b, &Recorder::OnMessage});
  hub.Dispatch("Message3004", &body);
  EXPECT_TRUE(log.empty());
}

TEST_F(SocketDispatcherTest, AThrowingHandlerStopsTheRestOfThatDispatchOnly) {
  hub.AddEventListener("Message2002", SocketDispatcher::Handler(&hub, [](Buffer) { throw std::runtime_error("bad body"); }));
  hub.AddEventListener("Message2002", {&a, &Recorder::OnMessage});
  hub.AddEventListener("Message4002", {&b, &Recorder::OnMessage});
  EXPECT_THROW(hub.Dispatch("Message2002", &body), std::runtime_error);
  // The exception has left the hub in the middle of a dispatch; another key must still reach its
  // handler.
  hub.Dispatch("Message4002", &body);
  EXPECT_EQ(log, std::vector<std::string>{"b:3"});
}

}  // namespace
}  // namespace lumatoy
