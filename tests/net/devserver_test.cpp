// The development server's routes and game logic, without the network.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/web_request.h"
#include "net/frame_codec.h"
#include "net/gate_login.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/login.pb.h"
#include "net/proto/module.pb.h"
#include "net/proto/player.pb.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"
#include "tools/devserver/game_connection.h"
#include "tools/devserver/report.h"
#include "tools/devserver/routes.h"

namespace lumatoy::devserver {
namespace {

namespace p = com::proto;
// The server configuration and GateTarget both use this key, so a token signed by default verifies
// and only a test that passes another key gets a bad signature.
const std::string kKey = "test-gate-key-of-24-char";

// Calls Route directly on a ServerState, so no socket is opened. gtest builds a new fixture for
// each test, so gate tokens, log tokens and stored reports don't carry over from one test to the
// next.
struct DevServerRoutes : ::testing::Test {
  DevServerRoutes() {
    engine::Log::SetConsole(false);
    DevServerConfig config;
    config.dataDir = dir / "data";
    config.contentDir = dir / "content";
    config.gateKey = kKey;
    state = std::make_unique<ServerState>(config);
  }
  // The address and port given here come back in the gate's loginPath, which one test compares in
  // full; change them together.
  HttpReply Get(const std::string& target) {
    HttpRequest request{"GET", target, "127.0.0.1", 7027};
    return Route(request, *state);
  }
  // Signs with the client's own GateLogin code, so client and server are tested against each
  // other. The base "/" makes the resulting url a bare request target such as
  // "/?cmd=loginAccount...", which is the form Route takes.
  std::string GateTarget(const std::string& openId, int64_t timestamp,
                         const std::string& key = kKey) {
    GateRequestFields fields;
    fields.openId = openId;
    fields.version = "1.0";
    fields.terminal = "Pixel 7";
    return GateLogin::BuildRequest("/", fields, timestamp, key).url;
  }
  // Declared before `state`: members are destroyed in reverse order, so the server state goes
  // before the directory object that its data folder lies under.
  test::TempDir dir{"devserver"};
  std::unique_ptr<ServerState> state;
};

TEST_F(DevServerRoutes, TheGateAcceptsOnlyAFreshCorrectlySignedTokenOnce) {
  // Read once so that each token below has a known offset from it. A different timestamp gives a
  // different token, so the only replay is the one intended.
  const int64_t now = ServerState::NowMs();
  HttpReply ok = Get(GateTarget("a@b", now));
  ASSERT_EQ(ok.status, 200) << ok.body;
  std::optional<GateReply> reply = GateLogin::ParseReply(ok.body);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, 200);
  EXPECT_EQ(reply->loginPath, "ws://127.0.0.1:7027/ws");
  // The server must remember the token it handed out, since the game login looks it up later. `at`
  // throws, and so fails the test, if it was not recorded.
  EXPECT_EQ(state->gateTokens.at(reply->gateToken), reply->accountId);
  // A second login with a new token finds the same account instead of creating another one.
  EXPECT_EQ(GateLogin::ParseReply(Get(GateTarget("a@b", now + 1)).body)->accountId,
            reply->accountId);

  // Ten minutes is 600000 ms. A token that far from the server's clock is refused in either
  // direction, even though its signature is right. Wrong or used tokens give 403, while a missing
  // or doubled parameter gives 400.
  struct Case {
    std::string target;
    int status;
  } cases[] = {
      {GateTarget("a@b", now), 403},  // the same token again
      {GateTarget("a@b", now + 2, "wrong-key-of-24-chars-xx"), 403},
      {GateTarget("a@b", now - 10 * 60 * 1000), 403},  // stale
      {GateTarget("a@b", now + 10 * 60 * 1000), 403},  // from the future
      {"/?cmd=loginAccount&openId=a%40b&channel=2&token=bm90LWEtdG9rZW4%3D", 403},
      {"/?cmd=loginAccount&openId=a%40b&channel=2", 400},
      {"/?cmd=loginAccount&openId=a%40b&channel=2&token=x&token=y", 400},  // one value per name
  };
  for (const Case& c : cases) {
    HttpReply refused = Get(c.target);
    EXPECT_EQ(refused.status, c.status) << c.target;
    // The third argument turns parse exceptions off, so a body that isn't JSON yields a discarded
    // value instead of throwing.
    auto json = nlohmann::json::parse(refused.body, nullptr, false);
    // && binds tighter than ||, so a 400 that is not JSON passes without its body being looked at.
    // Everything else must be an object whose code is not 200; a missing code reads as 200 here
    // and fails.
    EXPECT_TRUE(c.status == 400 && refused.contentType != "application/json" ||
                json.value("code", 200) != 200)
        << refused.body;
  }
  // A token signed for another open id does not log this one in.
  std::string other = GateTarget("c@d", now + 3);
  // Only the openId parameter is swapped (12 characters, "openId=c%40d"). The token still carries
  // and signs c@d, so the two disagree.
  other.replace(other.find("openId=c%40d"), 12, "openId=a%40b");
  EXPECT_EQ(Get(other).status, 403);
}

TEST_F(DevServerRoutes, ReportsAreRecordedWithTheTokensPlayerOrWithoutAndUnknownTokensRefused) {
  // Stands in for a token issued over the game connection, so one report below can be tied to a
  // player.
  state->logTokens["known"] = 42;
  // token=null is accepted as a report without a player, but a token that is neither "null" nor in
  // logTokens is refused. Missing or non-numeric fields and unknown commands give 400.
  struct Case {
    std::string query;
    int status;
  } cases[] = {
      {"?cmd=addLevels&id=3&type=2&channel=2&count=1&token=null", 200},
      {"?cmd=addLevels&id=3&type=2&channel=2&count=1&token=known", 200},
      {"?cmd=addLevels&id=3&type=2&channel=2&count=1&token=forged", 403},
      {"?cmd=addLevels&id=3&type=2&channel=2&token=null", 400},  // no count
      {"?cmd=addLevels&id=x&type=2&channel=2&count=1&token=null", 400},
      {"?cmd=addLoading&type=1&channel=1", 200},
      {"?cmd=addPointRecord&id=8&serverId=0&openId=&playerId=0&operatorId=1&regTime=0&isInternal=0&"
       "channel=2&token=null",
       200},
      {"?cmd=dropTables&channel=2", 400},
  };
  for (const Case& c : cases) EXPECT_EQ(Get("/" + c.query).status, c.status) << c.query;
  // Two addLevels, one addLoading and one addPointRecord were answered with 200. The refused
  // requests must leave nothing in the store.
  EXPECT_EQ(state->store->ReportCount(), 4);
  std::vector<KindCount> kinds = state->store->ReportsByKind();
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0].cmd, "addLevels");
  EXPECT_EQ(kinds[0].reports, 2);
  EXPECT_EQ(kinds[0].withToken, 1);
}

TEST_F(DevServerRoutes, TheLevelFunnelCountsEntriesResetsWinsHintsAndSkips) {
  auto add = [&](int64_t id, int64_t type) {
    state->store->AddReport({"addLevels", id, type, 1, 2, {}, 0});
  };
  // Five ids are reported but three rows come out: 1, 2 and 1001. Ids 3 and 1002 carry a single
  // type 1 report each and get no row of their own. Level 1 has two type 4 reports, which show up
  // as reset = 2.
  add(1, 1), add(1, 2), add(1, 3), add(1, 4), add(1, 4), add(1, 7);
  add(2, 1), add(2, 2), add(2, 9);
  add(3, 1);
  add(1001, 1), add(1002, 1);
  std::vector<LevelFunnel> funnel = state->store->Funnel();
  ASSERT_EQ(funnel.size(), 3u);
  EXPECT_EQ(funnel[0].level, 1);
  EXPECT_EQ(funnel[0].entered, 1);
  EXPECT_EQ(funnel[0].reset, 2);
  EXPECT_EQ(funnel[0].won, 1);
  EXPECT_EQ(funnel[0].hints, 1);
  EXPECT_EQ(funnel[1].level, 2);
  EXPECT_EQ(funnel[1].won, 1);
  EXPECT_EQ(funnel[1].skips, 1);
  EXPECT_EQ(funnel[2].level, 1001);
  EXPECT_EQ(funnel[2].won, 1);
  std::ostringstream text;
  WriteReport(*state->store, text);
  EXPECT_NE(text.str().find("line 1"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("skip by ad"), std::string::npos) << text.str();
}

TEST_F(DevServerRoutes, ContentFilesAreServedOnlyFromBelowTheContentFolder) {
  auto write = [](const std::string& path, const std::string& text) {
    test::WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
  };
  write(dir / "content/VersionFile.txt", "1.0.0\n");
  write(dir / "content/DownLoad/Datas/a.txt", "table");
  // This file really exists one level above the content folder, so following ".." would find it;
  // the expected 400 shows the path itself is refused.
  write(dir / "secret.txt", "no");
  // The checks apply to the decoded path: %2F works as a separator, %2e%2e is refused like "..",
  // and an encoded NUL is refused too. A folder is answered like a missing file, with 404.
  struct Case {
    std::string target;
    int status;
    std::string body;
  } cases[] = {
      {"/Android/StreamingAssets/VersionFile.txt", 200, "1.0.0\n"},
      {"/Android/StreamingAssets//DownLoad/Datas/a.txt", 200,
       "table"},  // the client's double slash
      {"/Android/StreamingAssets/DownLoad%2FDatas/a.txt", 200, "table"},
      {"/Android/StreamingAssets/../secret.txt", 400, ""},
      {"/Android/StreamingAssets/%2e%2e/secret.txt", 400, ""},
      {"/Android/StreamingAssets/DownLoad", 404, ""},
      {"/Android/StreamingAssets/none.txt", 404, ""},
      {"/Android/StreamingAssets/a%00b", 400, ""},
      {"/elsewhere", 404, ""},
  };
  for (const Case& c : cases) {
    HttpReply reply = Get(c.target);
    EXPECT_EQ(reply.status, c.status) << c.target;
    if (c.status == 200) EXPECT_EQ(reply.body, c.body) << c.target;
  }
  // Calls Route itself because Get fixes the method to GET.
  EXPECT_EQ(Route({"POST", "/", "127.0.0.1", 7027}, *state).status, 405);
}

/// The envelope of a reply frame.
p::CMsg Envelope(const std::vector<uint8_t>& frame) { return FrameCodec::DecodeFrame(frame); }

TEST_F(DevServerRoutes, TheGameServerWantsTheGateTokenThenServesModulesAndTheLogToken) {
  // The last argument is the creation time; it comes back as createtime 1000 in the login record.
  PlayerRow player = state->store->FindOrCreatePlayer("a@b", 2, 1000);
  // Puts the state where a gate login would leave it: the token mapped to the account id.
  state->gateTokens["gate"] = player.id;
  state->store->SetModule(player.id, 2, "{\"guide\":1}");
  // Kept for the whole test because later requests depend on its login. The refused attempts use
  // temporary connections, so they can't affect this one.
  GameConnection connection(*state);

  p::Msg_2001 wrong;
  wrong.set_accountid(player.id);
  wrong.set_gatetoken("guess");
  GameConnection::Outcome refused =
      GameConnection(*state).OnFrame(FrameCodec::EncodeMessage(p::LOGIN, wrong, true));
  EXPECT_TRUE(refused.close);
  // The first frame has to be a login; even a heartbeat before it closes the connection.
  EXPECT_EQ(
      GameConnection(*state).OnFrame(FrameCodec::EncodeMessage(p::HEART_BEAT, p::Msg_1002())).close,
      true);

  // Only the token differs from the refused message; the account id was right there too.
  p::Msg_2001 login = wrong;
  login.set_gatetoken("gate");
  GameConnection::Outcome in = connection.OnFrame(FrameCodec::EncodeMessage(p::LOGIN, login, true));
  ASSERT_FALSE(in.close);
  // The login record is the second reply, so clients see another frame before it.
  ASSERT_EQ(in.replies.size(), 2u);
  p::CMsg success = Envelope(in.replies[1]);
  ASSERT_EQ(success.cmd(), p::LOGIN_SUCCESS);
  p::Msg_2002_ record;
  ASSERT_TRUE(record.ParseFromString(success.body()));
  EXPECT_EQ(record.logindata().player().id(), player.id);
  EXPECT_EQ(record.logindata().player().openid(), "a@b");
  EXPECT_EQ(record.logindata().player().createtime(), 1000);

  // Module 2 is stored and module 5 is not. The reply keeps the order asked for and gives an empty
  // string for the absent one.
  p::Msg_4002 ask;
  ask.add_types(2);
  ask.add_types(5);
  GameConnection::Outcome modules =
      connection.OnFrame(FrameCodec::EncodeMessage(p::MODULE_DATA, ask));
  ASSERT_EQ(modules.replies.size(), 1u);
  p::Msg_4002_ got;
  ASSERT_TRUE(got.ParseFromString(Envelope(modules.replies[0]).body()));
  ASSERT_EQ(got.module_size(), 2);
  EXPECT_EQ(got.module(0).moduledata(), "{\"guide\":1}");
  EXPECT_EQ(got.module(1).moduledata(), "");

  GameConnection::Outcome token =
      connection.OnFrame(FrameCodec::EncodeMessage(p::PLAYER_LOG_TOKEN, p::Msg_3004()));
  p::Msg_3004_ issued;
  ASSERT_TRUE(issued.ParseFromString(Envelope(token.replies.at(0)).body()));
  // This is the map that the report routes consult, so reports sent with the issued token count
  // for this player.
  EXPECT_EQ(state->logTokens.at(issued.logtoken()), player.id);

  // A module too large for the client's receive buffer is not sent at all.
  std::mt19937 random(7);
  // Noise over 90 characters carries about 6.5 bits each, so 6000 of them stay near 4870 bytes
  // even when compressed, above the 4096-byte limit. A repeated character would shrink to fit. The
  // fixed seed keeps runs identical.
  std::string noise;
  for (int i = 0; i < 6000; ++i) noise.push_back(char(' ' + random() % 90));
  state->store->SetModule(player.id, 2, noise);
  EXPECT_TRUE(connection.OnFrame(FrameCodec::EncodeMessage(p::MODULE_DATA, ask)).replies.empty());
  // The header announces 9 payload bytes but 2 follow. A broken frame closes even a connection
  // that has logged in.
  std::vector<uint8_t> broken = {0, 0, 0, 9, 0, 1, 2};
  EXPECT_TRUE(connection.OnFrame(broken).close);
}

}  // namespace
}  // namespace lumatoy::devserver
