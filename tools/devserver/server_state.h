#pragma once
// Everything the development server's routes share. It is used from the server's one I/O
// thread only, so it takes no locks; the counters are atomic for tests and tools that watch.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "tools/devserver/store.h"

namespace lumatoy::devserver {

struct DevServerConfig {
  /// The address to listen on: loopback unless told otherwise.
  std::string host = "127.0.0.1";
  /// 0 picks a free port (tests).
  uint16_t port = 7027;
  /// Holds devserver.sqlite.
  std::string dataDir;
  /// The content served for the content update (VersionFile.txt and the files it lists).
  std::string contentDir;
  /// The gate signing key, shared with the game build.
  std::string gateKey;
  /// How far a gate login's timestamp may be from the server's clock.
  int64_t maxClockSkewMs = 5 * 60 * 1000;
  int32_t serverId = 1;
  /// The WebSocket address handed out by the gate; empty: this server's own.
  std::string loginPath;
  /// Frames from clients larger than this end their connection.
  size_t maxClientFrameBytes = 64 * 1024;
  /// Requests whose header or body pass these are refused.
  size_t maxRequestHeaderBytes = 8 * 1024;
  size_t maxRequestBodyBytes = 16 * 1024;
};

struct DevServerCounters {
  std::atomic<int64_t> gateLogins{0}, gateRefusals{0}, gameLogins{0}, heartbeats{0}, reports{0},
      connections{0}, pushTokens{0};
};

struct ServerState {
  explicit ServerState(DevServerConfig c);

  DevServerConfig config;
  std::unique_ptr<Store> store;
  DevServerCounters counters;
  int64_t startedMs = 0;
  /// Gate token → account (player id); valid for the run of the server.
  std::map<std::string, int64_t> gateTokens;
  /// Event-log token → player id.
  std::map<std::string, int64_t> logTokens;
  /// Gate login tokens already used, oldest first, kept while their timestamp is recent.
  std::deque<std::pair<int64_t, std::string>> usedLoginTokens;
  std::set<std::string> usedLoginTokenSet;

  /// 32 random hex digits from the system's secure generator.
  static std::string NewToken();
  static int64_t NowMs();
  static std::string Sha256Hex(const std::string& text);
};

}  // namespace lumatoy::devserver
