// The real client against the real development server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/scripted_device.h"
#include "foundation/sdk_event_dispatcher.h"
#include "foundation/ui_dispatcher.h"
#include "net/frame_codec.h"
#include "net/game_net_work_http.h"
#include "net/game_web_socket.h"
#include "net/net_settings.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/common.pb.h"
#include "net/socket_dispatcher.h"
#include "net/support/session_fixture.h"

namespace lumatoy::test {
namespace {

using SDK::Common::SDKEventDispatcher;

/// Counts the dispatches of one key of the socket hub.
struct Counter {
  // The handler captures `this`, so a counter must stay at its address while its key can be
  // dispatched; a copy would leave the hub counting on the original.
  explicit Counter(const std::string& key) : m_Key(key) {
    SocketDispatcher::Instance().AddEventListener(
        key, SocketDispatcher::Handler(this, [this](SocketDispatcher::Buffer) { ++count; }));
  }
  int count = 0;
  std::string m_Key;
};

// The flag's address serves as the listener's owner and the lambda writes through the reference,
// so the flag must outlive the dispatches. The return value is constant; callers watch the flag
// instead.
bool LoginComplete(bool& flag) {
  UIDispatcher::Instance().AddEventListener(
      UIDispatcher::LoginComplete,
      UIDispatcher::OnActionHandler(&flag, [&flag](std::any) { flag = true; }));
  return true;
}

// Follows one player from before login to the first reports after it, then compares what the
// server counted and stored with what the client holds. The underscores of the device id come out
// as at signs in the open id: "a_b_c" becomes "a@b@c".
TEST_F(SessionTest, GateLoginAndFollowUpGiveReportsThePlayersIdentityAndNoTokenIsLogged) {
  StartServer();
  m_Game.WithScriptedDevice();
  m_Game.device().SetUniqueId("a_b_c");
  m_Game.device().SetModel("Pixel 7&channel=9");  // must arrive as one value
  bool complete = false;
  // Registered before the game starts, so that the event cannot be dispatched before anyone
  // listens.
  LoginComplete(complete);
  StartGame(ServerUrl());
  GameNetWorkHttp::SendEventLevels(4, 2, 1);  // before any login: token "null"
  const std::string pushToken = "push-token-7f3a9c";
  // Before the connection is open a push token is neither sent nor kept.
  SDKEventDispatcher::Instance().Dispatch(SDKEventDispatcher::UpdateFirebaseToken,
                                          std::any(pushToken));
  // Waits for three independent results: the login event, the stored token and the arrival of the
  // early report. Without the last one, the later total of three reports could be reached in a
  // different way.
  ASSERT_TRUE(
      RunUntil([&] { return complete && reports().token != "null" && ServerHasReports(1); }));

  EXPECT_EQ(m_Server->counters().gateLogins.load(), 1);
  EXPECT_EQ(m_Server->counters().gameLogins.load(), 1);
  EXPECT_EQ(reports().openId, "a@b@c");
  EXPECT_EQ(reports().playerId, session().m_AccountId);
  EXPECT_EQ(reports().serverId, m_Config.serverId);
  EXPECT_EQ(CountLog("gate: account " + std::to_string(session().m_AccountId) +
                     " logged in from Pixel 7&channel=9"),
            1);

  GameNetWorkHttp::SendEventLevels(4, 2, 1);
  GameNetWorkHttp::SendEventADRecord(6, 1);
  // Still zero after the login, which shows that the token dispatched early was dropped and not
  // held back for the connection. The same dispatch is then repeated with the connection up.
  EXPECT_EQ(m_Server->counters().pushTokens.load(), 0);
  SDKEventDispatcher::Instance().Dispatch(SDKEventDispatcher::UpdateFirebaseToken,
                                          std::any(pushToken));
  ASSERT_TRUE(
      RunUntil([&] { return ServerHasReports(3) && m_Server->counters().pushTokens.load() == 1; }));

  std::vector<devserver::KindCount> kinds;
  // The lambda fills a local by reference, and the next line reads it, so the test relies on the
  // function having finished when `RunOnServer` returns.
  m_Server->RunOnServer([&](devserver::ServerState& s) { kinds = s.store->ReportsByKind(); });
  ASSERT_EQ(kinds.size(), 2u);
  // The three reports split into one `addAdRecord` and two `addLevels`. Of the two level reports
  // only the second carried a token, hence 2 reports but 1 with a token.
  EXPECT_EQ(kinds[0].cmd, "addAdRecord");
  EXPECT_EQ(kinds[0].withToken, 1);
  EXPECT_EQ(kinds[1].cmd, "addLevels");
  EXPECT_EQ(kinds[1].reports, 2);
  EXPECT_EQ(kinds[1].withToken, 1);  // the first one went before the token

  const std::vector<std::string> secrets = {session().m_GateToken, reports().token, pushToken,
                                            NetSettings::GateKey};
  for (const std::string& line : LogLines()) {
    for (const std::string& secret : secrets)
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // The compared text starts at "token=" itself, so equality means that the line ends right
    // there with no value behind it.
    size_t at = line.find("token=");
    if (at != std::string::npos) EXPECT_EQ(line.substr(at), "token=") << line;
  }
  EXPECT_EQ(CountLog("OnSeverDataCallBack"), 1);
}

TEST_F(SessionTest, HeartbeatsGoOutEveryThirtySecondsOfUnscaledTime) {
  StartServer();
  StartGame(ServerUrl());
  ASSERT_TRUE(RunUntil(
      [&] { return m_Server->counters().gameLogins.load() == 1 && reports().token != "null"; }));
  // Frames still pass 0.25 s each, but scaled time stands still, so a heartbeat can only come from
  // the unscaled clock.
  m_Game.engine().time().SetTimeScale(0);  // paused play does not stop the heartbeat
  // Time spent logging in has already moved the timer; zeroing it makes the frame counts below
  // exact.
  session().m_Timer = 0;
  // 120 frames of 0.25 s bring the timer to exactly 30, which must not send yet. The next frame,
  // at 30.25, does. Since 0.25 has an exact binary form, the sum carries no rounding error.
  RunFor(30.0f, 0.25f);
  EXPECT_EQ(m_Server->counters().heartbeats.load(), 0);
  RunFor(0.25f, 0.25f);
  // Zero-length frames give the network time to deliver while the heartbeat timer stays where it
  // is.
  ASSERT_TRUE(RunUntil([&] { return m_Server->counters().heartbeats.load() == 1; }, 0.0f));
  RunFor(30.25f, 0.25f);
  ASSERT_TRUE(RunUntil([&] { return m_Server->counters().heartbeats.load() == 2; }, 0.0f));
}

TEST_F(SessionTest, QueuedMessagesWaitForTheConnectionAndLeaveOnePerHalfSecondInOrder) {
  StartServer();
  StartGame(ServerUrl());
  Counter replies(SocketDispatcher::MessageKey(com::proto::SERVER_TIME));
  for (int i = 0; i < 3; ++i)
    GameWebSocket::SendMessageToQueue(com::proto::SERVER_TIME,
                                      std::make_shared<com::proto::Msg_1004>());
  // Frames that take no time let the connection come up without the queue's clock moving.
  ASSERT_TRUE(RunUntil([&] { return session().IsConnected(); }, 0.0f));
  EXPECT_EQ(session().PendingQueued(), 3u);
  std::vector<size_t> pending;
  // 16 frames of 0.125 s cover 2 s, enough for three sends spaced 0.5 s apart. The queue length is
  // noted after each frame, so a drop can be tied to the frame that caused it.
  for (int frame = 0; frame < 16; ++frame) {
    m_Game.Frames(1, 0.125f);
    pending.push_back(session().PendingQueued());
  }
  // At most one leaves per 0.5 s: four frames of 0.125 s pass between two sends.
  std::vector<int> sendFrames;
  size_t before = 3;
  for (int frame = 0; frame < 16; ++frame) {
    if (pending[frame] < before) sendFrames.push_back(frame);
    // Starting from 3, a fall to 2 passes (2 + 1 >= 3), while a fall to 1 in the same frame fails.
    EXPECT_GE(pending[frame] + 1, before) << "two sends in one frame";
    before = pending[frame];
  }
  ASSERT_EQ(sendFrames.size(), 3u);
  EXPECT_GE(sendFrames[1] - sendFrames[0], 4);
  EXPECT_GE(sendFrames[2] - sendFrames[1], 4);
  ASSERT_TRUE(RunUntil([&] { return replies.count == 3; }));
}

TEST_F(SessionTest, AfterTheServerDropsTheConnectionItReconnectsWithoutANewGateLogin) {
  StartServer();
  StartGame(ServerUrl());
  ASSERT_TRUE(RunUntil([&] { return reports().token != "null"; }));
  const std::string token = reports().token;
  m_Server->DropConnections();
  // With zero-length frames the close is noticed without using up any of the 10 s wait that the
  // next lines measure.
  ASSERT_TRUE(RunUntil([&] { return CountLog("连接关闭") == 1; }, 0.0f));
  RunFor(9.0f, 0.25f);
  EXPECT_EQ(m_Server->counters().gameLogins.load(), 1);  // not before 10 s
  ASSERT_TRUE(RunUntil([&] { return m_Server->counters().gameLogins.load() == 2; }, 0.25f));
  // One more second of frames gives a repeated follow-up the chance to appear before it is
  // counted.
  RunFor(1.0f);
  EXPECT_EQ(m_Server->counters().gateLogins.load(), 1);
  EXPECT_EQ(CountLog("发送协议: 4002"), 1);  // the follow-up ran once
  EXPECT_EQ(reports().token, token);
}

TEST_F(SessionTest, WithNothingListeningTheGamePlaysOfflineWithOneLine) {
  StartGame("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/");
  // `StartGame` runs no frames itself, so a listener added here is in place before the first one.
  Counter offline("OffLineLogin");
  GameWebSocket::SendMessageToQueue(com::proto::SERVER_TIME,
                                    std::make_shared<com::proto::Msg_1004>());
  ASSERT_TRUE(RunUntil([&] { return offline.count == 1; }));
  GameNetWorkHttp::SendEventLevels(1, 2, 1);
  bool answered = false;
  // No frame runs between this call and the check, so the callback must be invoked inside `NetGet`
  // for `answered` to be true.
  reports().NetGet(reports().ServerIP, [&](const std::string& reply) {
    answered = reply == GameNetWorkHttp::NetError;
  });
  EXPECT_TRUE(answered);  // at once, nothing sent
  // Longer than the 10 s reconnection wait, so a retry would have left a "WebSocketRequest1" line
  // by now.
  RunFor(12.0f, 0.25f);
  EXPECT_EQ(session().PendingQueued(), 1u);  // waits for a connection that never comes
  EXPECT_EQ(CountLog("Check Net"), 1);
  EXPECT_EQ(CountLog("WebSocketRequest1"), 0);
  EXPECT_EQ(CountLog("[warning]") + CountLog("[error]"), 0);
}

TEST_F(SessionTest, ARefusedSignatureLeavesTheGameOfflineWithoutAWebSocket) {
  // The fixture gives the server the client's own key; replacing it here makes the gate refuse the
  // login signature.
  StartServer([](devserver::DevServerConfig& c) { c.gateKey = "another-key-of-24-chars!"; });
  StartGame(ServerUrl());
  Counter offline("OffLineLogin");
  ASSERT_TRUE(RunUntil([&] { return offline.count == 1; }));
  // Runs past the 10 s reconnection wait to show that a refusal starts neither another login nor a
  // connection.
  RunFor(11.0f, 0.25f);
  EXPECT_EQ(offline.count, 1);
  EXPECT_EQ(m_Server->counters().gateRefusals.load(), 1);
  EXPECT_EQ(m_Server->counters().connections.load(), 0);
  // The event log is at the same address and still takes reports, without a token.
  GameNetWorkHttp::SendEventPointRecord(8);
  ASSERT_TRUE(RunUntil([&] { return ServerHasReports(1); }));
}

TEST_F(SessionTest, AFrameOverTheReceiveLimitEndsTheConnectionAndAReconnectionFollows) {
  StartServer();
  // Atomic because the server calls the filter while the test polls the values.
  std::atomic<int> logins{0}, plainLogins{0};
  m_Server->SetFrameFilter(
      [&](std::span<const uint8_t> frame, devserver::GameConnection::Outcome& out) {
        // Frames other than the login are passed over by returning false; returning true takes the
        // frame and answers it with `out` alone.
        if (FrameCodec::DecodeFrame(frame, 1 << 16).cmd() != com::proto::LOGIN) return false;
        ++logins;
        if (frame[4] != 1) ++plainLogins;  // the login frame is always compressed
        std::vector<uint8_t> big(FrameCodec::kReceiveLimit + 1, 0);
        big[2] = 0x0F, big[3] = 0xFC;  // a header naming the 4092 payload bytes that follow
        out.replies.push_back(big);
        return true;
      });
  StartGame(ServerUrl());
  ASSERT_TRUE(RunUntil([&] { return CountLog("连接关闭") == 1; }));
  EXPECT_EQ(session().PendingReceived(), 0u);
  // The filter answers each login with the oversized frame, so the second login can only come from
  // a new connection.
  ASSERT_TRUE(RunUntil([&] { return logins.load() == 2; }, 0.25f));
  EXPECT_EQ(plainLogins.load(), 0);
}

TEST_F(SessionTest, MessagesReceivedTogetherAreDispatchedOnePerFrameInOrderAndTipsAreNotLogged) {
  StartServer();
  m_Server->SetFrameFilter(
      [&](std::span<const uint8_t> frame, devserver::GameConnection::Outcome& out) {
        // A single server time request is answered with three messages, which lets them reach the
        // client together.
        if (FrameCodec::DecodeFrame(frame, 1 << 16).cmd() != com::proto::SERVER_TIME) return false;
        for (int32_t cmd : {com::proto::TIP, com::proto::SERVER_TIME, com::proto::COMMAND})
          out.replies.push_back(FrameCodec::EncodeBody(cmd, ""));
        return true;
      });
  StartGame(ServerUrl());
  // Waiting for the token lets the login exchange finish before the order of messages is recorded.
  ASSERT_TRUE(RunUntil([&] { return reports().token != "null"; }));
  std::vector<int> order;
  for (int32_t cmd : {com::proto::TIP, com::proto::SERVER_TIME, com::proto::COMMAND})
    SocketDispatcher::Instance().AddEventListener(
        SocketDispatcher::MessageKey(cmd),
        SocketDispatcher::Handler(
            &order, [&order, cmd](SocketDispatcher::Buffer) { order.push_back(cmd); }));
  GameWebSocket::GetServerTime();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // No frames run in this loop, so nothing is dispatched and the replies pile up in the receive
  // queue. Running frames here would drain it and the count might never reach 3.
  while (session().PendingReceived() < 3 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(session().PendingReceived(), 3u);
  for (size_t frame = 1; frame <= 3; ++frame) {
    m_Game.Frames(1);
    EXPECT_EQ(order.size(), frame);
  }
  EXPECT_EQ(order,
            (std::vector<int>{com::proto::TIP, com::proto::SERVER_TIME, com::proto::COMMAND}));
  EXPECT_EQ(CountLog("接收协议ID: 1001"), 0);
  EXPECT_EQ(CountLog("接收协议ID: 1004"), 1);
}

TEST_F(SessionTest, AServerThatAcceptsAndNeverAnswersCostsOnlyAReconnection) {
  SilentListener silent;
  StartServer([&](devserver::DevServerConfig& c) {
    // The gate login still goes to the real server; only the WebSocket address it hands out leads
    // to the silent listener.
    c.loginPath = "ws://127.0.0.1:" + std::to_string(silent.port()) + "/ws";
  });
  StartGame(ServerUrl());
  // Set after `StartGame` has created the session, but before the first frame, so that the first
  // connection attempt already uses the short timeout.
  session().m_SocketOptions.handshakeTimeoutSeconds = 0.3;
  ASSERT_TRUE(RunUntil([&] { return CountLog("WebSocketRequest1") == 1; }));
  EXPECT_FALSE(session().IsConnected());
  // The handshake timeout runs in real time, so it expires even though these frames have no
  // length. The reconnection wait runs on frame time, which the next line advances by 0.25 s a
  // frame.
  ASSERT_TRUE(RunUntil([&] { return CountLog("连接关闭") == 1; }, 0.0f));
  ASSERT_TRUE(RunUntil([&] { return CountLog("WebSocketRequest1") == 2; }, 0.25f));
}

}  // namespace
}  // namespace lumatoy::test
