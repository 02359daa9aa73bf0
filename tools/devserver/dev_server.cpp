// The server's one translation unit with Boost.Beast: the listener, HTTP sessions and
// WebSocket sessions. What they serve is decided by routes.h and game_connection.h.
// clang-format off
#include <utility>  // before Asio: Boost 1.74's awaitable.hpp needs std::exchange under C++20
// clang-format on
#include "tools/devserver/dev_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tools/devserver/routes.h"

namespace lumatoy::devserver {

namespace beast = boost::beast;
namespace asio = boost::asio;
namespace http = beast::http;
namespace ws = beast::websocket;
using tcp = asio::ip::tcp;

namespace {
// Set afresh for each request read and each reply written, so a kept-alive connection that stays
// silent this long is closed too.
constexpr auto kRequestTimeout = std::chrono::seconds(30);
}

class GameSession;

// What the sessions share. Their handlers all run on the one thread inside io.run(), so they need
// no locks among themselves. Sessions hold a plain reference to this object, so it must outlive
// their work.
struct DevServer::Impl {
  explicit Impl(DevServerConfig c) : config(std::move(c)) {}
  DevServerConfig config;
  // Null until Start creates it.
  std::unique_ptr<ServerState> state;
  asio::io_context io;
  std::optional<tcp::acceptor> acceptor;
  std::thread thread;
  uint16_t port = 0;
  FrameFilter filter;
  DevServerCounters idle;  // read before Start
  // Weak, so the list does not keep a finished session alive.
  std::vector<std::weak_ptr<GameSession>> sessions;

  void Accept();
};

/// One WebSocket client.
class GameSession : public std::enable_shared_from_this<GameSession> {
 public:
  GameSession(tcp::socket socket, DevServer::Impl& server)
      : m_Ws(std::move(socket)), m_Server(server), m_Connection(*server.state) {}

  // HttpSession has already read the upgrade request, so the handshake is answered from it, not
  // read from the socket again.
  void Start(http::request<http::string_body> request) {
    m_Ws.set_option(ws::stream_base::timeout::suggested(beast::role_type::server));
    // A larger message makes the read fail, which ends the session in Read.
    m_Ws.read_message_max(m_Server.config.maxClientFrameBytes);
    m_Ws.binary(true);
    m_Ws.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return;
      ++self->m_Server.state->counters.connections;
      auto& sessions = self->m_Server.sessions;
      std::erase_if(sessions, [](const std::weak_ptr<GameSession>& s) { return s.expired(); });
      sessions.push_back(self);
      self->Read();
    });
  }

  // Can be reached from a finished write, a closing frame and DropConnections; m_Closing lets only
  // the first call start the close.
  void Drop() {
    if (m_Closing) return;
    m_Closing = true;
    m_Ws.async_close(ws::close_code::going_away, [self = shared_from_this()](beast::error_code) {});
  }

 private:
  void Read() {
    // The captured pointer keeps the session alive while the read is pending. After an error no
    // new read starts, and the session goes away with its last handler.
    m_Ws.async_read(m_Buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return;  // the client left, or sent what the limits refuse
      self->OnFrame();
    });
  }

  void OnFrame() {
    auto data = m_Buffer.cdata();
    std::span<const uint8_t> frame(static_cast<const uint8_t*>(data.data()), data.size());
    GameConnection::Outcome out;
    // The filter sees the frame first. When it returns true, its outcome stands and the connection
    // never gets the frame.
    bool filtered = m_Server.filter && m_Server.filter(frame, out);
    if (!filtered) {
      try {
        out = m_Connection.OnFrame(frame);
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("game: ") + e.what());
        // A throwing frame costs only this client its connection; uncaught, the exception would
        // leave io.run() and end the server thread.
        out = {{}, true};
      }
    }
    // `frame` points into m_Buffer, so this must wait until the frame has been handled. Without it
    // the next message would be appended to this one.
    m_Buffer.consume(m_Buffer.size());
    for (auto& reply : out.replies) Queue(std::move(reply));
    if (out.close) {
      // Replies queued above go out first: with two of them the close starts after the second
      // write, with none it starts at once.
      m_CloseAfterWrites = true;
      if (m_Writes.empty()) Drop();
      return;
    }
    // Reading resumes only after the frame is handled, which keeps a client's frames in order.
    Read();
  }

  void Queue(std::vector<uint8_t> frame) {
    m_Writes.push_back(std::move(frame));
    // A stream takes one async_write at a time. Size 1 means nothing was in flight; with three
    // replies the first starts here and WriteNext sends the others in turn.
    if (m_Writes.size() == 1) WriteNext();
  }

  void WriteNext() {
    // The buffer only refers to the bytes, so the front frame stays in the deque until its write
    // is done. Adding at the back does not move it.
    m_Ws.async_write(asio::buffer(m_Writes.front()),
                     [self = shared_from_this()](beast::error_code ec, size_t) {
                       if (ec) return;
                       self->m_Writes.pop_front();
                       if (!self->m_Writes.empty())
                         self->WriteNext();
                       else if (self->m_CloseAfterWrites)
                         self->Drop();
                     });
  }

  ws::stream<beast::tcp_stream> m_Ws;
  DevServer::Impl& m_Server;
  GameConnection m_Connection;
  beast::flat_buffer m_Buffer;
  std::deque<std::vector<uint8_t>> m_Writes;
  bool m_CloseAfterWrites = false;
  bool m_Closing = false;
};

/// One HTTP client: requests in turn, until it leaves or upgrades to the game server.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, DevServer::Impl& server)
      : m_Stream(std::move(socket)), m_Server(server) {}

  void Read() {
    // A parser serves one message, so each request gets a new one. m_Buffer is kept, as it may
    // already hold the start of the next request.
    m_Parser.emplace();
    m_Parser->header_limit(uint32_t(m_Server.config.maxRequestHeaderBytes));
    m_Parser->body_limit(m_Server.config.maxRequestBodyBytes);
    m_Stream.expires_after(kRequestTimeout);
    http::async_read(
        m_Stream, m_Buffer, *m_Parser,
        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

 private:
  void OnRead(beast::error_code ec) {
    // After an exceeded limit the rest of the request is still unread, so the connection is not
    // kept for another one.
    if (ec == http::error::header_limit)
      return Answer({431, "text/plain; charset=utf-8", "request header too large\n"}, false);
    if (ec == http::error::body_limit)
      return Answer({413, "text/plain; charset=utf-8", "request body too large\n"}, false);
    if (ec) return Close();
    http::request<http::string_body> request = m_Parser->release();
    // Kept for Answer, which replies in the client's HTTP version; 11 stands for 1.1.
    m_Version = request.version();
    if (ws::is_upgrade(request)) {
      Target target;
      if (ParseTarget(std::string(request.target()), target) && target.path == kGamePath) {
        // The timer is switched off before the socket changes hands; from then on GameSession sets
        // its own timeouts. This session starts no further work and ends with this handler.
        m_Stream.expires_never();
        std::make_shared<GameSession>(m_Stream.release_socket(), m_Server)
            ->Start(std::move(request));
        return;
      }
      return Answer({404, "text/plain; charset=utf-8", "no WebSocket here\n"}, false);
    }
    HttpRequest info;
    info.method = std::string(request.method_string());
    info.target = std::string(request.target());
    beast::error_code ignored;
    tcp::endpoint local = m_Stream.socket().local_endpoint(ignored);
    info.localAddress = local.address().to_string();
    info.localPort = local.port();
    HttpReply reply;
    try {
      reply = Route(info, *m_Server.state);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("http: ") + e.what());
      reply = {500, "text/plain; charset=utf-8", "server error\n"};
    }
    Answer(std::move(reply), request.keep_alive());
  }

  void Answer(HttpReply reply, bool keepAlive) {
    auto response =
        std::make_shared<http::response<http::string_body>>(http::status(reply.status), m_Version);
    response->set(http::field::server, "lumatoy-devserver");
    response->set(http::field::content_type, reply.contentType);
    response->keep_alive(keepAlive);
    response->body() = std::move(reply.body);
    // Sets the length header from the body, so the body must be in place first.
    response->prepare_payload();
    m_Stream.expires_after(kRequestTimeout);
    http::async_write(m_Stream, *response,
                      [self = shared_from_this(), response](beast::error_code ec, size_t) {
                        if (ec || !response->keep_alive()) return self->Close();
                        // The next request is read only after this reply is written, which keeps
                        // replies in order.
                        self->Read();
                      });
  }

  void Close() {
    beast::error_code ignored;
    m_Stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    m_Stream.close();
  }

  beast::tcp_stream m_Stream;
  DevServer::Impl& m_Server;
  beast::flat_buffer m_Buffer;
  std::optional<http::request_parser<http::string_body>> m_Parser;
  unsigned m_Version = 11;
};

void DevServer::Impl::Accept() {
  acceptor->async_accept(io, [this](beast::error_code ec, tcp::socket socket) {
    // Any other error affects one connection attempt only, and the loop goes on accepting.
    if (ec == asio::error::operation_aborted) return;
    if (!ec) std::make_shared<HttpSession>(std::move(socket), *this)->Read();
    Accept();
  });
}

DevServer::DevServer(DevServerConfig config) : m_Impl(std::make_unique<Impl>(std::move(config))) {}

// Destroying a thread that is still joinable would terminate the program, so it is joined first.
DevServer::~DevServer() { Stop(); }

// Returns an empty string on success and otherwise the reason.
std::string DevServer::Start() {
  Impl& impl = *m_Impl;
  try {
    impl.state = std::make_unique<ServerState>(impl.config);
  } catch (const std::exception& e) {
    return e.what();
  }
  beast::error_code ec;
  asio::ip::address address = asio::ip::make_address(impl.config.host, ec);
  if (ec) return "not an address to listen on: " + impl.config.host;
  tcp::endpoint endpoint(address, impl.config.port);
  impl.acceptor.emplace(impl.io);
  // The chain stops at the first step that fails, leaving that step's error in `ec` for the
  // message.
  if (impl.acceptor->open(endpoint.protocol(), ec) ||
      impl.acceptor->set_option(asio::socket_base::reuse_address(true), ec) ||
      impl.acceptor->bind(endpoint, ec) ||
      impl.acceptor->listen(asio::socket_base::max_listen_connections, ec)) {
    impl.acceptor.reset();
    return "cannot listen on " + impl.config.host + ":" + std::to_string(impl.config.port) + ": " +
           ec.message();
  }
  // Asked from the socket because with port 0 in the config the system picks a free one.
  impl.port = impl.acceptor->local_endpoint().port();
  // The first accept must be pending before the thread starts, or io.run() would find no work and
  // return at once.
  impl.Accept();
  impl.thread = std::thread([&impl] { impl.io.run(); });
  return "";
}

void DevServer::Stop() {
  Impl& impl = *m_Impl;
  // Makes a second call, or one without a successful Start, do nothing.
  if (!impl.thread.joinable()) return;
  impl.io.stop();
  impl.thread.join();
}

uint16_t DevServer::port() const { return m_Impl->port; }

void DevServer::DropConnections() {
  // The session list belongs to the server thread, so the work is posted there. The call returns
  // without waiting for the connections to close.
  asio::post(m_Impl->io, [impl = m_Impl.get()] {
    for (auto& weak : impl->sessions)
      if (auto session = weak.lock()) session->Drop();
    impl->sessions.clear();
  });
}

void DevServer::SetFrameFilter(FrameFilter filter) { m_Impl->filter = std::move(filter); }

const DevServerCounters& DevServer::counters() const {
  return m_Impl->state ? m_Impl->state->counters : m_Impl->idle;
}

void DevServer::RunOnServer(const std::function<void(ServerState&)>& work) {
  if (!m_Impl->state) return;
  // Work posted to a stopped loop would never run, and the wait below would never end.
  if (!m_Impl->thread.joinable() || m_Impl->io.stopped()) {
    work(*m_Impl->state);  // nothing else touches the state
    return;
  }
  std::promise<void> done;
  // Capturing by reference works because the caller waits until the work is done. For the same
  // reason this must not be called from a handler on the server thread, which would wait for
  // itself.
  asio::post(m_Impl->io, [&] {
    work(*m_Impl->state);
    done.set_value();
  });
  done.get_future().wait();
}

}  // namespace lumatoy::devserver
