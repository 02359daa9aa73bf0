/*
 * Answers HTTP requests from a thread of its own, so a test can block in the client while the
 * server works. The constructor opens the listening socket and starts Serve, which accepts a
 * connection, lets Handle read one request and answer it by path, and then closes it. The two
 * threads share the atomic stop flag and request counter. Every wait for a socket to become
 * readable lasts at most 20 ms, so the loops notice the flag soon after the destructor sets it.
 */
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {
// The head must keep the line break after its last header, because that break ends the value.
// Searching for the break before the name as well keeps a match at the start of a line. The 3
// skips that break and the colon. The name is matched in exact case, and an absent header gives an
// empty string.
std::string HeaderValue(const std::string& head, const std::string& name) {
  size_t at = head.find("\r\n" + name + ":");
  if (at == std::string::npos) return "";
  size_t start = head.find_first_not_of(' ', at + name.size() + 3);
  return head.substr(start, head.find("\r\n", start) - start);
}

void SendAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // One send may take just part of the data, so the loop goes on from what was accepted.
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the test process. A client may well hang up early, for example when /big exceeds
    // its size limit.
    ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Extra headers must each end in a line break, since the blank line that ends the head follows
// them directly. The length comes from the body, so the two cannot disagree.
std::string Reply(int status, const std::string& reason, const std::string& body,
                  const std::string& extra = "") {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
         extra + "\r\n" + body;
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free port
  socklen_t length = sizeof address;
  // The calls run in this order because getsockname can report the chosen port only after bind.
  // Once listen has succeeded, clients can connect and queue even before the thread runs.
  if (m_Listen < 0 ||
      ::bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_Listen, 16) != 0 ||
      ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("loopback server: cannot listen");
  m_Port = ntohs(address.sin_port);
  // Started last, because the thread reads the socket and the port without a lock.
  m_Thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Set the flag, join, then close: closing first would leave the thread polling a descriptor that
  // is gone or already reused.
  m_Stop = true;
  m_Thread.join();
  ::close(m_Listen);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

void LoopbackHttpServer::Serve() {
  while (!m_Stop) {
    pollfd waiting{m_Listen, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    int client = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Handle(client);
    ::close(client);
  }
}

void LoopbackHttpServer::Handle(int client) {
  std::string request;
  char buffer[4096];
  size_t headEnd = std::string::npos;
  size_t wanted = 0;
  while (!m_Stop) {
    pollfd readable{client, POLLIN, 0};
    if (::poll(&readable, 1, 20) <= 0) continue;
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
    // The whole request so far is searched, so a blank line split over two reads is still found.
    // The 2 extra bytes keep the last header's line break for HeaderValue.
    if (headEnd == std::string::npos && (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
      std::string length = HeaderValue(request.substr(0, headEnd + 2), "Content-Length");
      // Total size to wait for: with the head ending at 50 and a Content-Length of 7, that is 50 +
      // 4 + 7 = 61 bytes. Without the header the request ends at the blank line.
      wanted = headEnd + 4 + (length.empty() ? 0 : std::stoul(length));
    }
    if (headEnd != std::string::npos && request.size() >= wanted) break;
  }
  // The loop may have ended before the head was complete, and then headEnd is not a usable
  // position.
  if (m_Stop) return;
  // Counted before the reply is sent, so a client that has its answer is already included. Each
  // hop of a redirect counts as a request of its own.
  ++m_Requests;
  std::string method = request.substr(0, request.find(' '));
  // In "POST /echo HTTP/1.1" the method is 4 characters long, so the path starts at 5 and runs to
  // the next space. A query string would stay part of it and match no route.
  size_t pathStart = method.size() + 1;
  std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  std::string head = request.substr(0, headEnd + 2);
  if (path == "/hello")
    SendAll(client, Reply(200, "OK", "hello"));
  else if (path == "/echo")
    SendAll(client, Reply(200, "OK",
                          method + "\n" + HeaderValue(head, "X-Test") + "\n" +
                              request.substr(headEnd + 4)));
  else if (path == "/redirect")
    SendAll(client, Reply(302, "Found", "", "Location: /hello\r\n"));
  else if (path == "/near")
    SendAll(client, Reply(307, "Temporary Redirect", "", "Location: /echo\r\n"));
  else if (path == "/away")  // the same server under another host name
    SendAll(client, Reply(307, "Temporary Redirect", "",
                          "Location: http://localhost:" + std::to_string(m_Port) + "/echo\r\n"));
  else if (path == "/loop")
    SendAll(client, Reply(302, "Found", "", "Location: /loop\r\n"));
  else if (path == "/big")
    SendAll(client, Reply(200, "OK", std::string(100000, 'b')));
  else if (path == "/silent")
    while (!m_Stop) {  // until the client gives up and closes
      // Readable with nothing to receive means the client has closed; stray bytes are dropped and
      // the wait goes on. No other connection is served meanwhile.
      pollfd closed{client, POLLIN, 0};
      if (::poll(&closed, 1, 20) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0) return;
    }
  else
    SendAll(client, Reply(404, "Not Found", "no such page"));
}

}  // namespace testing_support
