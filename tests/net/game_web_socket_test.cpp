// The session's gate reply handling and timers, on an engine with no network services.
#include "net/game_web_socket.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "net/socket_dispatcher.h"
#include "support/headless_game.h"

namespace lumatoy {
namespace {

// Observes the session from outside, through its log lines and the OffLineLogin event. Both
// listeners are in place before the component is created, so nothing it reports while starting is
// missed.
struct SessionTimers : ::testing::Test {
  SessionTimers() {
    engine::Log::SetConsole(false);
    m_Token = engine::Log::AddListener(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    SocketDispatcher::Instance().AddEventListener(
        "OffLineLogin",
        SocketDispatcher::Handler(this, [this](SocketDispatcher::Buffer) { ++offline; }));
    session = game.engine().CreateObject("network")->AddComponent<GameWebSocket>();
  }
  // The engine ends while both listeners are still valid. The log listener captures `this`, so it
  // has to be removed before the fixture is gone.
  ~SessionTimers() override {
    game.EndEngine();
    engine::Log::RemoveListener(m_Token);
    SocketDispatcher::ResetInstance();
  }
  // Compares whole lines, so the trailing space in "WebSocketRequest1 " matters.
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines) n += line == text;
    return n;
  }
  test::HeadlessGame game{"session"};
  GameWebSocket* session = nullptr;
  std::vector<std::string> lines;
  int offline = 0;
  int m_Token = 0;
};

TEST_F(SessionTimers, ARefusedOrUnreadableGateReplyLeavesTheSessionOffline) {
  // The last reply has code 200 but no data, which counts as unreadable. Each reply must raise the
  // event exactly once.
  for (const char* reply :
       {"NetError", R"({"code":500,"message":"down"})", "<html>", R"({"code":200})"}) {
    offline = 0;
    session->LoginCallBack(reply);
    EXPECT_EQ(offline, 1) << reply;
    EXPECT_TRUE(session->offline()) << reply;
  }
  EXPECT_EQ(Count("WebSocketRequest1 "), 0);
}

TEST_F(SessionTimers, WithoutAConnectionHeartbeatsAreDroppedAndAttemptsComeEveryTenSeconds) {
  game.Frames(121, 0.25f);  // 30.25 s: a heartbeat fell due and was dropped
  // The timer starts again even though the heartbeat could not be sent.
  EXPECT_LT(session->m_Timer, 1.0f);
  EXPECT_EQ(Count("发送协议: 1002"), 0);

  session->LoginCallBack(
      R"({"code":200,"message":"ok","data":{"accountId":5,"gateToken":"t","serverId":3,"loginPath":"ws://127.0.0.1:1/ws"}})");
  EXPECT_EQ(session->m_AccountId, 5);
  EXPECT_EQ(session->m_ServerId, 3);
  EXPECT_EQ(Count("WebSocketRequest1 "), 1);  // it cannot connect here (no WebSocket service)
  session->m_Timer = 0;
  // 0.25 is exact in binary, so 40 frames add up to exactly 10 s. The next attempt needs more than
  // that and comes on the 41st frame.
  game.Frames(40, 0.25f);  // 10.0 s: not yet
  EXPECT_EQ(Count("WebSocketRequest1 "), 1);
  EXPECT_EQ(session->m_Timer, 0.0f);  // no heartbeat accumulates while waiting
  game.Frames(1, 0.25f);
  EXPECT_EQ(Count("WebSocketRequest1 "), 2);
  // The reply's text, token included, must not reach the log.
  for (const std::string& line : lines)
    EXPECT_EQ(line.find("gateToken"), std::string::npos) << line;
}

}  // namespace
}  // namespace lumatoy
