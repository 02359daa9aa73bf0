// The WebSocket platform service against the development server's listener.
#include "engine/platform/web_socket_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/web_request.h"
#include "net/support/session_fixture.h"
#include "net/support/tls_test_server.h"

namespace lumatoy::test {
namespace {

/// Waits (in real time, bounded only against a hang) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Collects what one connection reports. Callbacks may come from another thread, hence the mutex
// around the reasons and the atomic flag. The handlers capture `this`, so the tests wait for the
// close before an outcome goes out of scope.
struct Outcome {
  std::mutex mutex;
  std::vector<std::string> closes;
  std::atomic<bool> opened{false};
  engine::WebSocketHandlers Handlers() {
    engine::WebSocketHandlers handlers;
    handlers.onOpen = [this](engine::WebSocketConnection&) { opened = true; };
    handlers.onClosed = [this](const std::string& reason) {
      std::lock_guard lock(mutex);
      closes.push_back(reason);
    };
    return handlers;
  }
  size_t closeCount() {
    std::lock_guard lock(mutex);
    return closes.size();
  }
};

TEST_F(SessionTest, SecureAndMalformedAddressesFailOnceWithAReasonAndNeverOpen) {
  StartServer();
  engine::WebSocketClient client;
  const std::string port = std::to_string(m_Server->port());
  // A wss connection to a server that speaks no TLS fails in the handshake.
  for (const std::string& url : {"wss://127.0.0.1:" + port + "/ws", std::string("ftp://127.0.0.1/"),
                                 "ws://127.0.0.1:" + port + "/elsewhere"}) {
    Outcome outcome;
    engine::WebSocketConnection connection = client.Connect(url, outcome.Handlers());
    ASSERT_TRUE(Eventually([&] { return outcome.closeCount() == 1; })) << url;
    EXPECT_FALSE(outcome.opened) << url;
    EXPECT_FALSE(connection.IsOpen()) << url;
    // -1 means that no callback has come yet, so the later wait for 0 tells a reported failure
    // from silence.
    std::atomic<int> sent{-1};
    connection.Send({1, 2, 3}, [&](bool ok) { sent = ok; });
    ASSERT_TRUE(Eventually([&] { return sent.load() == 0; })) << url;  // dropped, and told so
  }
  // Failed connections must also be released, not just reported.
  EXPECT_TRUE(Eventually([&] { return client.openCount() == 0; }));
}

TEST_F(SessionTest, TheServerRefusesOversizedRequestsAndFramesInsteadOfBufferingThem) {
  StartServer();
  engine::WebRequest web;
  engine::WebRequestSpec spec;
  spec.url = ServerUrl() + "?cmd=addLoading&type=1&channel=1";
  // The filler value alone is as long as the whole header allowance, so with its name and the
  // other headers the request is over it.
  spec.headers.push_back({"X-Filler", std::string(m_Config.maxRequestHeaderBytes, 'x')});
  std::optional<engine::WebResponse> response;
  web.Send(spec, [&](const engine::WebResponse& r) { response = r; });
  ASSERT_TRUE(Eventually([&] {
    // This request service belongs to no engine, so the test has to poll it for the response to be
    // delivered.
    web.Poll();
    return response.has_value();
  }));
  // 431 is the HTTP status for request header fields that are too large.
  EXPECT_EQ(response->status, 431);

  engine::WebSocketClient client;
  Outcome outcome;
  engine::WebSocketConnection connection = client.Connect(
      "ws://127.0.0.1:" + std::to_string(m_Server->port()) + "/ws", outcome.Handlers());
  ASSERT_TRUE(Eventually([&] { return connection.IsOpen(); }));
  // One byte over the limit, the smallest frame that must be refused; the server is expected to
  // answer it by ending the connection.
  connection.Send(std::vector<uint8_t>(m_Config.maxClientFrameBytes + 1, 0));
  ASSERT_TRUE(Eventually([&] { return outcome.closeCount() == 1; }));
  EXPECT_EQ(m_Server->counters().gameLogins.load(), 0);
}

TEST(WebSocketTls, OnlyATrustedCertificateForTheAddressedHostOpensASecureConnection) {
  TempDir dir("tls");
  TlsTestServer server(dir / "cert.pem");
  engine::WebSocketClient client;
  const std::string port = std::to_string(server.port());
  engine::WebSocketOptions trusting;
  trusting.caFile = dir / "cert.pem";
  // Each case changes one thing from the first: the second only the host in the address, the third
  // only the missing certificate file.
  struct Case {
    std::string url;
    engine::WebSocketOptions options;
    bool opens;
  } cases[] = {
      {"wss://localhost:" + port + "/ws", trusting, true},
      {"wss://127.0.0.1:" + port + "/ws", trusting,
       false},                                         // the certificate does not name this host
      {"wss://localhost:" + port + "/ws", {}, false},  // nobody vouches for the certificate
  };
  for (const Case& c : cases) {
    Outcome outcome;
    engine::WebSocketConnection connection = client.Connect(c.url, outcome.Handlers(), c.options);
    // Waits for either result, so an unexpected one fails in the comparison below instead of
    // running into the time limit.
    ASSERT_TRUE(Eventually([&] { return outcome.opened || outcome.closeCount() == 1; })) << c.url;
    EXPECT_EQ(outcome.opened.load(), c.opens) << c.url;
    if (!c.opens) {
      // The reasons are read directly here, so the lock that `closeCount` would take is needed.
      std::lock_guard lock(outcome.mutex);
      EXPECT_NE(outcome.closes.at(0).find("TLS handshake failed"), std::string::npos)
          << outcome.closes.at(0);
    }
    // The test server handles one connection at a time, so an open one must end before the next
    // case can be served. For a case that had already failed, the count must stay at one after
    // this call.
    connection.Close();
    ASSERT_TRUE(Eventually([&] { return outcome.closeCount() == 1; })) << c.url;
  }
  // Only the first case completes the handshake on the server's side; in the others the client
  // breaks it off over the certificate.
  EXPECT_EQ(server.handshakes(), 1);
}

}  // namespace
}  // namespace lumatoy::test
