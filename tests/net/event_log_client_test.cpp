// The event-log client's identity and token handling, without a server.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "net/game_net_work_http.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/login.pb.h"
#include "net/socket_dispatcher.h"
#include "support/headless_game.h"

namespace lumatoy {
namespace {

// Drives the client through SocketDispatcher alone: Receive plays the part of the socket, and the
// tests then read the component's fields.
struct EventLogClient : ::testing::Test {
  EventLogClient() {
    engine::Log::SetConsole(false);
    client = game.engine().CreateObject("network")->AddComponent<GameNetWorkHttp>();
  }
  // The engine ends first, while the dispatcher that the component listens to still exists. The
  // dispatcher is a singleton, so without the reset its state would reach the next test.
  ~EventLogClient() override {
    game.EndEngine();
    SocketDispatcher::ResetInstance();
  }
  // Dispatches the message body alone, without envelope or frame header. The buffer is a local, so
  // its pointer must not be kept after Dispatch returns.
  template <class T>
  void Receive(int32_t cmd, const T& message) {
    std::string body = message.SerializeAsString();
    std::vector<uint8_t> bytes(body.begin(), body.end());
    SocketDispatcher::Instance().Dispatch(SocketDispatcher::MessageKey(cmd), &bytes);
  }
  test::HeadlessGame game{"event-log"};
  GameNetWorkHttp* client = nullptr;
};

TEST_F(EventLogClient, TheLoginGivesTheIdentityWithSchemaDefaultsForWhatIsMissing) {
  com::proto::Msg_2002_ login;
  com::proto::MPlayer* player = login.mutable_logindata()->mutable_player();
  player->set_id(77);
  player->set_openid("a@b");
  player->set_createtime(123);
  Receive(com::proto::LOGIN_SUCCESS, login);
  EXPECT_EQ(client->playerId, 77);
  EXPECT_EQ(client->openId, "a@b");
  EXPECT_EQ(client->regTime, 123);
  EXPECT_EQ(client->channel, -1);  // not sent: the schema's default
  EXPECT_EQ(client->serverId, -1);
  EXPECT_EQ(client->isInternal, -1);
  player->set_id(78);
  Receive(com::proto::LOGIN_SUCCESS, login);  // a login after a reconnection
  // The plain fields follow the latest login while m_MPlayer stays with the first, so the two can
  // differ after a reconnection.
  EXPECT_EQ(client->playerId, 78);
  EXPECT_EQ(client->m_MPlayer.id(), 77);  // the first record is kept
}

TEST_F(EventLogClient, OnlyTheFirstLogTokenIsTaken) {
  // Until a token arrives the field holds the text "null", which the development server accepts as
  // a report without a player.
  EXPECT_EQ(client->token, "null");
  com::proto::Msg_3004_ token;
  token.set_logtoken("first");
  Receive(com::proto::PLAYER_LOG_TOKEN, token);
  token.set_logtoken("second");
  Receive(com::proto::PLAYER_LOG_TOKEN, token);
  EXPECT_EQ(client->token, "first");
}

TEST_F(EventLogClient, WithoutAServerTheClientIsOfflineAndAnswersAtOnce) {
  EXPECT_TRUE(client->Offline);  // no server address in this engine
  std::string reply;
  client->NetGet("http://127.0.0.1:1/", [&](const std::string& text) { reply = text; });
  // The callback has already run when NetGet returns; no frame is advanced in between.
  EXPECT_EQ(reply, GameNetWorkHttp::NetError);
  client->NetGet("http://127.0.0.1:1/", {});  // no callback is fine
  // Nothing to compare here: offline, these calls just have to return without throwing.
  GameNetWorkHttp::SendEventLevels(3, 2, 1);
  GameNetWorkHttp::SendEventLoadGame(1);
  client->SendMessage3002(5);  // before any login: nothing
  EXPECT_FALSE(client->m_HasPlayer);
}

}  // namespace
}  // namespace lumatoy
