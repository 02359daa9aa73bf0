#pragma once
// A TLS server on loopback with a fresh self-signed certificate for "localhost" (and no other
// name), that answers a WebSocket upgrade and then holds the connection. It stands in for a
// wss game server, to check that the client trusts only what it should.

#include <atomic>
#include <string>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

namespace lumatoy::test {

class TlsTestServer {
 public:
  /// Writes the certificate (PEM) to `certificateFile`, for clients that are told to trust it.
  explicit TlsTestServer(const std::string& certificateFile);
  ~TlsTestServer();
  int port() const { return m_Port; }
  /// Connections that completed the TLS handshake.
  int handshakes() const { return m_Handshakes.load(); }

 private:
  void Serve();
  void Answer(int client);

  SSL_CTX* m_Context = nullptr;
  int m_Listener = -1;
  int m_Port = 0;
  std::atomic<int> m_Client{-1};
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_Handshakes{0};
  std::thread m_Thread;
};

}  // namespace lumatoy::test
