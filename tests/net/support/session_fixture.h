#pragma once
// The real game client (login component, session, event-log client) in a headless engine,
// against the real development server in-process on a free loopback port. Every log line of
// the run, client's and server's, is kept in a log file as the game keeps it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_game.h"
#include "support/temp_dir.h"
#include "tools/devserver/dev_server.h"

namespace lumatoy {
class GameWebSocket;
class GameNetWorkHttp;
}  // namespace lumatoy

namespace lumatoy::test {

class SessionTest : public ::testing::Test {
 protected:
  SessionTest();
  ~SessionTest() override;

  /// Starts the server on a free port; `configure` may change its settings first.
  void StartServer(const std::function<void(devserver::DevServerConfig&)>& configure = {});
  /// The server's base address, as the game's settings hold it.
  std::string ServerUrl() const;
  /// Starts the game against `serverUrl`: its configuration, then the login component.
  void StartGame(const std::string& serverUrl);
  /// Runs frames of `frameSeconds` until `done` holds. The real-time bound only keeps a broken
  /// client from hanging the run; nothing depends on how fast the loopback answers.
  bool RunUntil(const std::function<bool()>& done, float frameSeconds = 1.0f / 60);
  /// Simulated seconds of frames (pausing briefly so the network threads move on too).
  void RunFor(float seconds, float frameSeconds = 1.0f / 60);

  GameWebSocket& session();
  GameNetWorkHttp& reports();
  /// The lines of the log file so far.
  std::vector<std::string> LogLines() const;
  /// How many log lines contain `part`.
  int CountLog(const std::string& part) const;
  /// Whether the server has recorded `count` reports.
  bool ServerHasReports(int64_t count);

  TempDir m_Dir{"net"};
  std::unique_ptr<devserver::DevServer> m_Server;
  devserver::DevServerConfig m_Config;
  HeadlessGame m_Game{"net-game"};
  std::string m_LogPath;
};

/// A listening TCP socket that accepts connections at the system level and never answers.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  int port() const { return m_Port; }

 private:
  int m_Socket = -1;
  int m_Port = 0;
};

/// A loopback port with nothing listening on it.
int UnusedPort();

}  // namespace lumatoy::test
