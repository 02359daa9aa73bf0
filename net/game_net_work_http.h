#pragma once
// The event-log client: every report is one GET to the server base address whose query names
// the event and its values, escaped as they are put in. Nothing waits for the reply, which is
// only logged. Reports carry the player's identity once the game server's login gave it, and
// the event-log token once the game server issued it ("null" until then). Without a server
// address, or once the gate login found no server, the client is offline and sends nothing.
// No token value is ever written to the log.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/singleton_mono.h"
#include "net/proto/player.pb.h"
#include "net/socket_dispatcher.h"

namespace lumatoy {

class GameNetWorkHttp : public SingletonMono<GameNetWorkHttp> {
  LUMATOY_COMPONENT(GameNetWorkHttp)

 public:
  using Callback = std::function<void(const std::string&)>;
  using LevelsObserver = std::function<void(int32_t id, int32_t type, int32_t count)>;

  static constexpr const char* NetError = "NetError";

  /// addLoading: a start-up milestone (1 scene begins, 2 content check, 3 game starts).
  static void SendEventLoadGame(int32_t loadType);
  /// addPointRecord: a counted point (8: the draw-line mode chosen).
  static void SendEventPointRecord(int32_t id);
  /// addLevels: `type` 1 first entry, 2 entry, 3 bulbs held (in `count`), 4 reset, 5 pause,
  /// 7 hint, 8 hint by advertisement, 9 skip by advertisement.
  static void SendEventLevels(int32_t id, int32_t type, int32_t count);
  /// addAdRecord: advertising place `id` (6 hint, 7 skip), `type` 1 requested, 2 rewarded.
  static void SendEventADRecord(int32_t id, int32_t type);
  /// Watches SendEventLevels (tests); an empty function stops watching.
  static void SetLevelsObserver(LevelsObserver observer) { s_LevelsObserver = std::move(observer); }

  /// Sends a GET unless offline; `callBack` (may be empty) hears the reply text or "NetError",
  /// at once when offline.
  void NetGet(const std::string& url, Callback callBack);
  /// Stores the player's level and sends PLAYER_UPDATE; nothing before the first login.
  void SendMessage3002(int32_t level);

  void OnAwake() override;
  void BeforOnDestroy() override;

  void On1001Message(SocketDispatcher::Buffer buffer);
  void OnLogin2002Message(SocketDispatcher::Buffer buffer);
  void OnLogin3004Message(SocketDispatcher::Buffer buffer);
  void OnOffLineLogin(SocketDispatcher::Buffer buffer);

  std::string ServerIP;
  bool Offline = false;
  int32_t channel = 2;
  std::string token = "null";
  int32_t serverId = 0;
  std::string openId;
  int64_t playerId = 0;
  int32_t operatorId = 1;
  int64_t regTime = 0;
  int32_t isInternal = 0;
  bool m_HasPlayer = false;
  com::proto::MPlayer m_MPlayer;

 private:
  enum class ReplyLog { Logged, Silent };
  /// Sends `query` (after ServerIP); `tokenValue` is left out of any logged address.
  void Report(const std::string& query, ReplyLog replyLog);
  std::string Identity() const;
  void Register(bool add);

  bool m_Registered = false;
  inline static LevelsObserver s_LevelsObserver;
};

}  // namespace lumatoy
