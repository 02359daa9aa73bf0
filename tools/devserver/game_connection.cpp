/*
 * Answers a client's frames with reply frames and a close flag, leaving the sending to the caller.
 * OnFrame decodes the envelope, then hands it to OnLogin while m_Player is empty and to Serve once
 * a login has set it. Replies go through Reply, which checks their encoded size. A login works
 * only with a gate token that is already in the shared ServerState, so the gate login has to come
 * first. Player rows, log tokens and counters also live in that shared state; the connection
 * itself remembers just the player id.
 */
#include "tools/devserver/game_connection.h"

#include "engine/core/log.h"
#include "net/frame_codec.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/common.pb.h"
#include "net/proto/firebase.pb.h"
#include "net/proto/login.pb.h"
#include "net/proto/module.pb.h"
#include "net/proto/player.pb.h"
#include "net/protobuf_helper.h"

namespace lumatoy::devserver {
namespace {

namespace p = com::proto;
namespace Log = engine::Log;

// The body is viewed in place, not copied first. A ProtobufError thrown from here is caught in
// OnFrame, which closes the connection without a reply.
template <class T>
T Decode(const std::string& body) {
  return ProtobufHelper::FromBytes<T>({reinterpret_cast<const uint8_t*>(body.data()), body.size()});
}

}  // namespace

void GameConnection::Reply(Outcome& out, int32_t cmd,
                           const google::protobuf::MessageLite& message) {
  std::vector<uint8_t> frame = FrameCodec::EncodeMessage(cmd, message);
  // The whole encoded frame is measured, not just the message; one exactly at the limit still goes
  // out. A longer one is dropped while the connection stays open, so the client gets no answer to
  // that command.
  if (frame.size() > FrameCodec::kReceiveLimit) {
    Log::Warning("game: reply " + std::to_string(cmd) + " of " + std::to_string(frame.size()) +
                 " bytes passes the client's receive limit; not sent");
    return;
  }
  out.replies.push_back(std::move(frame));
}

GameConnection::Outcome GameConnection::OnFrame(std::span<const uint8_t> frame) {
  p::CMsg envelope;
  try {
    envelope = FrameCodec::DecodeFrame(frame, m_State.config.maxClientFrameBytes);
  } catch (const FrameError& e) {
    Log::Info(std::string("game: frame refused: ") + e.what());
    return {{}, true};
  }
  try {
    // Before login a command other than LOGIN is passed on as an empty body, which OnLogin
    // refuses, so both cases share one refusal and one close.
    if (!m_Player) return OnLogin(envelope.cmd() == p::LOGIN ? envelope.body() : std::string());
    return Serve(envelope.cmd(), envelope.body());
  } catch (const ProtobufError& e) {
    Log::Info("game: message " + std::to_string(envelope.cmd()) + " refused: " + e.what());
    return {{}, true};
  }
}

GameConnection::Outcome GameConnection::OnLogin(const std::string& body) {
  Outcome out;
  auto login = Decode<p::Msg_2001>(body);
  auto known = m_State.gateTokens.find(login.gatetoken());
  p::Msg_2001_ answer;
  // The end check must come before known->second is read. The account must also match: a gate
  // token issued for account 7 but sent with account id 8 is refused.
  if (body.empty() || known == m_State.gateTokens.end() || known->second != login.accountid()) {
    Log::Info("game: login refused for account " + std::to_string(login.accountid()));
    answer.set_status(1);
    answer.set_loginnotice("login refused: log in at the gate first");
    Reply(out, p::LOGIN, answer);
    out.close = true;
    return out;
  }
  std::optional<PlayerRow> player = m_State.store->Player(known->second);
  // The token was good but its player row is gone: close without a reply.
  if (!player) return {{}, true};
  m_Player = player->id;
  // The row was read before this update, so the record below adds 1 itself: a stored total of 4
  // becomes 5 in the database and 5 in the reply.
  m_State.store->CountLogin(player->id);
  ++m_State.counters.gameLogins;
  Log::Info("game: account " + std::to_string(player->id) + " logged in");
  answer.set_status(0);
  Reply(out, p::LOGIN, answer);

  p::Msg_2002_ success;
  p::MLoginData* data = success.mutable_logindata();
  p::MPlayer* record = data->mutable_player();
  record->set_id(player->id);
  record->set_openid(player->openId);
  record->set_serverid(m_State.config.serverId);
  record->set_createtime(player->createTime);
  record->set_state(0);
  record->set_totallogin(player->totalLogin + 1);
  record->set_isinternal(0);
  record->set_channel(player->channel);
  record->set_servertime(ServerState::NowMs());
  record->set_level(player->level);
  data->set_openservertime(m_State.startedMs);
  data->set_advertising(0);
  data->set_advertisement(0);
  Reply(out, p::LOGIN_SUCCESS, success);
  return out;
}

GameConnection::Outcome GameConnection::Serve(int32_t cmd, const std::string& body) {
  Outcome out;
  // OnFrame calls Serve only when m_Player is set, so the dereference holds.
  const int64_t player = *m_Player;
  switch (cmd) {
    case p::HEART_BEAT:
      ++m_State.counters.heartbeats;
      break;
    case p::SERVER_TIME: {
      p::Msg_1004_ time;
      time.set_time(ServerState::NowMs());
      Reply(out, p::SERVER_TIME, time);
      break;
    }
    case p::MODULE_DATA: {
      auto request = Decode<p::Msg_4002>(body);
      std::map<int32_t, std::string> stored = m_State.store->Modules(player);
      p::Msg_4002_ modules;
      // The answer follows the request: one module per requested type, in the same order, with
      // empty data where nothing is stored. With only type 3 stored, a request for 3 and 5 gets
      // two modules, the second empty.
      for (int32_t type : request.types()) {
        p::MModule* module = modules.add_module();
        module->set_type(type);
        module->set_moduledata(stored.count(type) ? stored[type] : "");
      }
      Reply(out, p::MODULE_DATA, modules);
      break;
    }
    case p::MODULE_UPDATE: {
      auto update = Decode<p::Msg_4001>(body);
      for (const p::MModule& module : update.module())
        m_State.store->SetModule(player, module.type(), module.moduledata());
      Reply(out, p::MODULE_UPDATE, p::Msg_4001_());
      break;
    }
    case p::PLAYER_LOG_TOKEN: {
      std::string token = ServerState::NewToken();
      // EventLogRoute looks this token up to credit reports to the player. A further request adds
      // another token and leaves the earlier ones valid.
      m_State.logTokens[token] = player;
      p::Msg_3004_ reply;
      reply.set_logtoken(token);
      Reply(out, p::PLAYER_LOG_TOKEN, reply);
      break;
    }
    case p::PLAYER_UPDATE: {
      auto update = Decode<p::Msg_3002>(body);
      // An update without a level leaves the stored one alone; no reply is sent either way.
      if (update.player().has_level()) m_State.store->SetLevel(player, update.player().level());
      break;
    }
    case p::FIREBASE_UPDATE: {
      auto push = Decode<p::Msg_82001>(body);
      m_State.store->SetPushTokenHash(player, ServerState::Sha256Hex(push.token()));
      ++m_State.counters.pushTokens;
      Reply(out, p::FIREBASE_UPDATE, p::Msg_82001_());
      break;
    }
    // An unknown command is logged and ignored; it does not end the connection.
    default:
      Log::Info("game: command " + std::to_string(cmd) + " is not served");
      break;
  }
  return out;
}

}  // namespace lumatoy::devserver
