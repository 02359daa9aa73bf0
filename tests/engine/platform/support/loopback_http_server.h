#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and a free port, one connection at a time, for tests of
// the HTTP client. Routes:
//   /hello      200 "hello"
//   /echo       200 "<method>\n<X-Test header>\n<body>"
//   /missing    404 "no such page"
//   /redirect   302 to /hello
//   /near       307 to /echo on the same host
//   /away       307 to /echo under the host name "localhost" (another origin)
//   /loop       302 to itself
//   /big        200 with 100000 bytes of 'b'
//   /silent     accepts, reads the request and never answers (until the server stops)

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  int port() const { return m_Port; }
  std::string Url(const std::string& path) const;
  int requestCount() const { return m_Requests.load(); }

 private:
  void Serve();
  void Handle(int client);
  int m_Listen = -1;
  int m_Port = 0;
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_Requests{0};
  std::thread m_Thread;
};

}  // namespace testing_support
