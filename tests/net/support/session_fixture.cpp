/*
 * Builds the surroundings of a session test: log file, development server, headless game, and raw
 * loopback sockets for the cases without a working server. A test starts the server first when it
 * needs one, since its port is known only afterwards, then starts the game with that address and
 * drives it by frames. Nothing in the game moves between those frames, apart from the network
 * threads, which get short real pauses. Tests then read the server's counters, the live session or
 * the shared log file.
 */
#include "net/support/session_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/scripted_device.h"
#include "engine/platform/web_request.h"
#include "engine/platform/web_socket_client.h"
#include "foundation/global.h"
#include "foundation/sdk_event_dispatcher.h"
#include "foundation/ui_dispatcher.h"
#include "net/game_net_work_http.h"
#include "net/game_web_socket.h"
#include "net/login_code.h"
#include "net/net_settings.h"
#include "net/socket_dispatcher.h"

namespace lumatoy::test {

namespace {

/// A socket bound to a free loopback port; listening when `listen` is set.
int BoundSocket(bool listening, int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  // The order matters: binding to port 0 makes the system choose a free port, and only then can
  // `getsockname` read the number back.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listening && listen(fd, 8) != 0) ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("no loopback socket");
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

SilentListener::SilentListener() { m_Socket = BoundSocket(true, m_Port); }
SilentListener::~SilentListener() { close(m_Socket); }

int UnusedPort() {
  int port = 0;
  // The socket is bound but never listens, and it is closed at once; only the number is kept.
  close(BoundSocket(false, port));
  return port;
}

SessionTest::SessionTest() {
  engine::Log::SetConsole(false);
  m_LogPath = m_Dir / "lumatoy.log";
  engine::Log::SetFile(m_LogPath);
  m_Config.port = 0;
  m_Config.dataDir = m_Dir / "server";
  m_Config.contentDir = m_Dir / "content";
  // Client and server share the key by default, so login signatures match unless a test's
  // `configure` changes it.
  m_Config.gateKey = NetSettings::GateKey;
}

// The game ends first, while the server is still up; the log file is detached after both, so their
// last lines are still kept. The hubs are reset last, because their listeners may refer to locals
// of the finished test.
SessionTest::~SessionTest() {
  m_Game.EndEngine();
  if (m_Server) m_Server->Stop();
  engine::Log::SetFile("");
  Global::ClearServerOption();
  SocketDispatcher::ResetInstance();
  SDK::Common::SDKEventDispatcher::ResetInstance();
  UIDispatcher::ResetInstance();
}

void SessionTest::StartServer(const std::function<void(devserver::DevServerConfig&)>& configure) {
  // Must come before the server is built, which receives the settings in its constructor.
  if (configure) configure(m_Config);
  m_Server = std::make_unique<devserver::DevServer>(m_Config);
  ASSERT_EQ(m_Server->Start(), "");
}

std::string SessionTest::ServerUrl() const {
  return "http://127.0.0.1:" + std::to_string(m_Server->port()) + "/";
}

void SessionTest::StartGame(const std::string& serverUrl) {
  ASSERT_EQ(Global::SetServerOption(serverUrl), "");
  m_Game.WithPaths().WithMemoryPrefs();
  // Keeps a device that the test has already installed and given an id or model.
  if (!m_Game.engine().GetSystem<engine::ScriptedDevice>()) m_Game.WithScriptedDevice();
  m_Game.engine().AddSystem<engine::WebRequest>();
  m_Game.engine().AddSystem<engine::WebSocketClient>();
  // `Global` is added before the login component, so the configuration is there when the login
  // starts.
  m_Game.engine().CreateObject("Global")->AddComponent<Global>();
  m_Game.engine().CreateObject("Login")->AddComponent<LoginCode>();
}

// The condition is checked before each frame, so no frame runs if it already holds. A frame length
// of 0 waits for the network without moving simulated time.
bool SessionTest::RunUntil(const std::function<bool()>& done, float frameSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    m_Game.Frames(1, frameSeconds);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return true;
}

void SessionTest::RunFor(float seconds, float frameSeconds) {
  // Runs whole frames until the time is covered: 30 s at 0.25 s gives 120 frames, while 0.3 s
  // would give 2.
  for (float t = 0; t < seconds; t += frameSeconds) {
    m_Game.Frames(1, frameSeconds);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

// Valid only once the game has created the session, since the pointer is dereferenced unchecked.
GameWebSocket& SessionTest::session() { return *GameWebSocket::Existing(); }
GameNetWorkHttp& SessionTest::reports() { return *GameNetWorkHttp::Existing(); }

std::vector<std::string> SessionTest::LogLines() const {
  std::ifstream file(m_LogPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

int SessionTest::CountLog(const std::string& part) const {
  int count = 0;
  // A line adds one at most, however often the text occurs in it.
  for (const std::string& line : LogLines()) count += line.find(part) != std::string::npos;
  return count;
}

bool SessionTest::ServerHasReports(int64_t count) {
  return m_Server->counters().reports.load() >= count;
}

}  // namespace lumatoy::test
