// The one translation unit of the client that includes Boost.Beast (it compiles slowly).
// clang-format off
#include <utility>  // before Asio: Boost 1.74's awaitable.hpp needs std::exchange under C++20
// clang-format on
#include "engine/platform/web_socket_client.h"

#include <openssl/ssl.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <thread>

namespace engine {

namespace beast = boost::beast;
namespace asio = boost::asio;
namespace ws = beast::websocket;
using tcp = asio::ip::tcp;

namespace detail {

/// One connection on the worker thread. Its operations only ever run there; the handle's calls
/// are posted to it.
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
 public:
  using Forget = std::function<void()>;

  /// `keepAlive` outlives the stream of the derived session (the TLS context it refers to).
  WebSocketSession(asio::io_context& io, WebSocketHandlers handlers, WebSocketOptions options,
                   std::shared_ptr<void> keepAlive)
      : m_KeepAlive(std::move(keepAlive)),
        m_Io(io),
        m_Handlers(std::move(handlers)),
        m_Options(std::move(options)) {}
  virtual ~WebSocketSession() = default;

  virtual void Start(const WebSocketUrl& url, Forget forget) = 0;
  bool IsOpen() const { return m_Open.load(); }

  // The open check runs on the worker when the posted step does, so a message sent too early is
  // refused by the state at that moment. The captured `self` keeps the session alive until then.
  void Send(std::vector<uint8_t> message, std::function<void(bool)> done) {
    asio::post(m_Io, [self = shared_from_this(), message = std::move(message),
                      done = std::move(done)]() mutable {
      if (!self->m_Open) {
        if (done) done(false);
        return;
      }
      self->m_Writes.push_back({std::move(message), std::move(done)});
      // Only a message that finds the queue empty starts a write. Of three sent in a row the first
      // makes the size 1 and is written; the others make it 2 and 3 and are taken up when the
      // write before them completes.
      if (self->m_Writes.size() == 1) self->WriteNext();
    });
  }
  // Runs after the sends posted before it but does not wait for their writes: unfinished ones hear
  // false from Fail.
  void Close() {
    asio::post(m_Io, [self = shared_from_this()] { self->Fail("closed by the client"); });
  }
  /// Ends a connection that cannot start (worker thread).
  void Refuse(const std::string& reason, Forget forget) {
    m_Forget = std::move(forget);
    Fail(reason);
  }

 protected:
  // The steps of a session call each other through shared pointers of the derived types.
 public:
  struct Write {
    std::vector<uint8_t> bytes;
    std::function<void(bool)> done;
  };

  virtual void WriteNext() = 0;
  virtual void CloseSocket() = 0;

  // A Close may have run between the end of the handshake and this step, and an ended session must
  // not report itself open. Sends made inside onOpen are only posted, so they run after m_Open is
  // set and are accepted.
  void Opened() {
    if (m_Ended) return;
    // What onOpen sends is posted before the main thread can see the connection open.
    if (m_Handlers.onOpen) {
      WebSocketConnection handle(weak_from_this());
      m_Handlers.onOpen(handle);
    }
    m_Open = true;
  }
  // The first reason wins: closing the socket makes pending operations complete with errors, and
  // their own calls to Fail stop at m_Ended. Unwritten messages hear false before onClosed is
  // told.
  void Fail(const std::string& reason) {
    if (m_Ended) return;
    m_Ended = true;
    m_Open = false;
    CloseSocket();
    for (Write& write : m_Writes)
      if (write.done) write.done(false);
    m_Writes.clear();
    if (m_Handlers.onClosed) m_Handlers.onClosed(reason);
    // Comes last because it drops the service's reference. The running step still holds its own,
    // so the session outlives this call, and openCount called inside onClosed still includes this
    // connection.
    if (m_Forget) m_Forget();
  }
  ws::stream_base::timeout SessionTimeouts() const {
    ws::stream_base::timeout timeout{};
    timeout.handshake_timeout = Seconds(m_Options.handshakeTimeoutSeconds);
    // An idle limit of 0 turns off both the limit and the pings, so a silent server is kept.
    timeout.idle_timeout = m_Options.idleTimeoutSeconds > 0 ? Seconds(m_Options.idleTimeoutSeconds)
                                                            : ws::stream_base::none();
    timeout.keep_alive_pings = m_Options.idleTimeoutSeconds > 0;
    return timeout;
  }
  static std::chrono::steady_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(s));
  }

  // Held in the base class because base members are destroyed after those of the derived class,
  // m_Stream among them.
  std::shared_ptr<void> m_KeepAlive;
  asio::io_context& m_Io;
  WebSocketHandlers m_Handlers;
  WebSocketOptions m_Options;
  Forget m_Forget;
  std::atomic<bool> m_Open{false};
  // Touched only on the worker thread, like m_Writes and m_Buffer, so it needs no lock; m_Open is
  // atomic because IsOpen reads it from other threads.
  bool m_Ended = false;
  // A deque, since push_back leaves references to its elements valid: the front message may be in
  // the middle of a write when another is queued.
  std::deque<Write> m_Writes;
  beast::flat_buffer m_Buffer;
};

/// The steps shared by ws and wss; `Stream` is the WebSocket stream over TCP or over TLS.
template <class Stream>
class StreamSession : public WebSocketSession {
 public:
  template <class... StreamArgs>
  StreamSession(asio::io_context& io, WebSocketHandlers handlers, WebSocketOptions options,
                std::shared_ptr<void> keepAlive, StreamArgs&&... args)
      : WebSocketSession(io, std::move(handlers), std::move(options), std::move(keepAlive)),
        m_Resolver(io),
        m_Stream(std::forward<StreamArgs>(args)...) {}

  // First link of a chain in which each completion starts the next step: resolve, TCP connect, TLS
  // handshake for wss, upgrade, then reading. Each handler holds `self`, so the session lives
  // while an operation is pending. The address is copied because later steps need it.
  void Start(const WebSocketUrl& url, Forget forget) override {
    m_Url = url;
    m_Forget = std::move(forget);
    auto self = Self();
    m_Resolver.async_resolve(
        url.host, url.port, [self](beast::error_code ec, tcp::resolver::results_type results) {
          if (ec) return self->Fail("cannot resolve " + self->m_Url.host + ": " + ec.message());
          self->ConnectTcp(results);
        });
  }

  std::shared_ptr<StreamSession> Self() {
    return std::static_pointer_cast<StreamSession>(shared_from_this());
  }

  void ConnectTcp(const tcp::resolver::results_type& results) {
    auto& tcpLayer = beast::get_lowest_layer(m_Stream);
    tcpLayer.expires_after(Seconds(m_Options.handshakeTimeoutSeconds));
    tcpLayer.async_connect(results, [self = Self()](beast::error_code ec, const tcp::endpoint&) {
      if (ec) return self->Fail("cannot connect: " + ec.message());
      self->AfterTcp();
    });
  }

  /// The TLS handshake for wss; straight to the upgrade for ws.
  virtual void AfterTcp() { Upgrade(); }

  void Upgrade() {
    beast::get_lowest_layer(m_Stream).expires_never();  // the WebSocket stream keeps its own limits
    // Must be set before the handshake, whose time limit is among these options.
    m_Stream.set_option(SessionTimeouts());
    m_Stream.read_message_max(m_Options.maxMessageBytes);
    m_Stream.binary(true);
    m_Stream.async_handshake(m_Url.host + ":" + m_Url.port, m_Url.target,
                             [self = Self()](beast::error_code ec) {
                               if (ec)
                                 return self->Fail("WebSocket upgrade failed: " + ec.message());
                               self->Opened();
                               self->ReadNext();
                             });
  }

  // The next read starts only after onMessage has returned, so a slow handler holds up this
  // connection and the others on the same thread.
  void ReadNext() {
    m_Stream.async_read(m_Buffer, [self = Self()](beast::error_code ec, size_t) {
      if (ec)
        return self->Fail(ec == ws::error::closed ? "closed by the server"
                                                  : "receive failed: " + ec.message());
      auto data = self->m_Buffer.cdata();
      // Without an onMessage handler, messages are dropped and count as accepted. The span points
      // into m_Buffer and is valid only during the call, because the space is released right after
      // it.
      bool accepted =
          !self->m_Handlers.onMessage ||
          self->m_Handlers.onMessage({static_cast<const uint8_t*>(data.data()), data.size()});
      self->m_Buffer.consume(self->m_Buffer.size());
      if (!accepted) return self->Fail("message refused by the receiver");
      if (!self->m_Ended) self->ReadNext();
    });
  }

  // Writes the front message and goes on until the queue is empty, as the stream allows one such
  // write at a time. A message is popped only after success, so on an error it is still queued and
  // Fail tells its `done` false.
  void WriteNext() override {
    m_Stream.async_write(asio::buffer(m_Writes.front().bytes),
                         [self = Self()](beast::error_code ec, size_t) {
                           if (self->m_Writes.empty()) return;  // the connection ended meanwhile
                           if (ec) return self->Fail("send failed: " + ec.message());
                           Write written = std::move(self->m_Writes.front());
                           self->m_Writes.pop_front();
                           if (written.done) written.done(true);
                           if (!self->m_Writes.empty()) self->WriteNext();
                         });
  }

  // Makes pending operations complete with an error, so that their handlers let go of the session.
  // TCP is closed without a WebSocket close frame. The socket may not be open yet, as after
  // Refuse, so the result does not matter.
  void CloseSocket() override {
    m_Resolver.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(m_Stream).socket().close(ignored);
  }

  tcp::resolver m_Resolver;
  Stream m_Stream;
  WebSocketUrl m_Url;
};

using PlainStream = ws::stream<beast::tcp_stream>;
using TlsStream = ws::stream<beast::ssl_stream<beast::tcp_stream>>;

class PlainSession : public StreamSession<PlainStream> {
 public:
  PlainSession(asio::io_context& io, WebSocketHandlers handlers, WebSocketOptions options)
      : StreamSession(io, std::move(handlers), std::move(options), nullptr, io) {}
};

class TlsSession : public StreamSession<TlsStream> {
 public:
  TlsSession(asio::io_context& io, WebSocketHandlers handlers, WebSocketOptions options,
             const std::shared_ptr<asio::ssl::context>& tls)
      : StreamSession(io, std::move(handlers), std::move(options), tls, io, *tls) {}

 protected:
  // The checks must be set before the handshake that applies them: verify_peer turns a bad
  // certificate chain into an error, and the callback compares the certificate with the host of
  // the address. The upgrade starts only after a successful handshake.
  void AfterTcp() override {
    auto& tls = m_Stream.next_layer();
    // The name the certificate must carry, and the name the server is asked for (SNI).
    tls.set_verify_mode(asio::ssl::verify_peer);
    tls.set_verify_callback(asio::ssl::host_name_verification(m_Url.host));
    if (!SSL_set_tlsext_host_name(tls.native_handle(), m_Url.host.c_str()))
      return Fail("cannot set the TLS server name");
    beast::get_lowest_layer(m_Stream).expires_after(Seconds(m_Options.handshakeTimeoutSeconds));
    tls.async_handshake(asio::ssl::stream_base::client, [self = Self()](beast::error_code ec) {
      if (ec) return self->Fail("TLS handshake failed: " + ec.message());
      self->Upgrade();
    });
  }
};

}  // namespace detail

// State shared by the service and its worker. `io` is declared first and so destroyed last, after
// the sessions in `live` that refer to it. The mutex guards `live` and `nextId`.
struct WebSocketClient::Impl {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  std::thread thread;
  mutable std::mutex mutex;
  std::map<uint64_t, std::shared_ptr<detail::WebSocketSession>> live;
  uint64_t nextId = 1;

  // The extra file adds to the system's certificates. On failure `error` is set and the context is
  // returned all the same, because TlsSession's constructor dereferences it; Connect then refuses
  // the session instead of starting it.
  std::shared_ptr<asio::ssl::context> MakeTls(const WebSocketOptions& options, std::string& error) {
    auto tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
    beast::error_code ec;
    tls->set_default_verify_paths(ec);
    if (!ec && !options.caFile.empty()) tls->load_verify_file(options.caFile, ec);
    if (ec) error = "cannot load the trusted certificates: " + ec.message();
    return tls;
  }
};

WebSocketClient::WebSocketClient() : m_Impl(std::make_unique<Impl>()) {
  m_Impl->thread = std::thread([impl = m_Impl.get()] { impl->io.run(); });
}

// Must not run on the worker thread, so not inside a handler: a thread cannot join itself. After
// stop() the steps still queued do not run, and the join ensures that none is using Impl when it
// is freed.
WebSocketClient::~WebSocketClient() {
  m_Impl->work.reset();
  m_Impl->io.stop();
  m_Impl->thread.join();
  // Pending operations still hold their sessions; the io_context releases them as it goes.
  std::lock_guard lock(m_Impl->mutex);
  m_Impl->live.clear();
}

size_t WebSocketClient::openCount() const {
  std::lock_guard lock(m_Impl->mutex);
  return m_Impl->live.size();
}

WebSocketConnection WebSocketClient::Connect(const std::string& url, WebSocketHandlers handlers,
                                             WebSocketOptions options) {
  WebSocketUrl parsed;
  std::string error;
  std::shared_ptr<detail::WebSocketSession> session;
  // A malformed address still gets a session, one that never connects, so that its failure reaches
  // onClosed.
  if (!ParseWebSocketUrl(url, parsed)) {
    error = "not a ws:// or wss:// address";
    session =
        std::make_shared<detail::PlainSession>(m_Impl->io, std::move(handlers), std::move(options));
  } else if (parsed.secure) {
    auto tls = m_Impl->MakeTls(options, error);
    session = std::make_shared<detail::TlsSession>(m_Impl->io, std::move(handlers),
                                                   std::move(options), tls);
  } else {
    session =
        std::make_shared<detail::PlainSession>(m_Impl->io, std::move(handlers), std::move(options));
  }
  uint64_t id;
  {
    // Listed before the start is posted: otherwise a quick failure could call forget before the
    // entry exists, and the entry would stay.
    std::lock_guard lock(m_Impl->mutex);
    id = m_Impl->nextId++;
    m_Impl->live[id] = session;
  }
  // The raw pointer stays valid because forget runs on the worker, which the destructor joins
  // before freeing Impl.
  auto forget = [impl = m_Impl.get(), id] {
    std::lock_guard lock(impl->mutex);
    impl->live.erase(id);
  };
  asio::post(m_Impl->io, [session, parsed, error, forget] {
    if (error.empty())
      session->Start(parsed, forget);
    else
      session->Refuse(error, forget);
  });
  return WebSocketConnection(session);
}

bool WebSocketConnection::IsOpen() const {
  auto session = m_Session.lock();
  return session && session->IsOpen();
}

// With the session gone there is nothing to post through, so `done` hears false on the calling
// thread before Send returns.
void WebSocketConnection::Send(std::vector<uint8_t> message, std::function<void(bool)> done) {
  if (auto session = m_Session.lock()) {
    session->Send(std::move(message), std::move(done));
  } else if (done) {
    done(false);
  }
}

void WebSocketConnection::Close() {
  if (auto session = m_Session.lock()) session->Close();
}

bool ParseWebSocketUrl(const std::string& url, WebSocketUrl& out) {
  WebSocketUrl parsed;
  std::string rest;
  if (url.rfind("ws://", 0) == 0) {
    rest = url.substr(5);
  } else if (url.rfind("wss://", 0) == 0) {
    parsed.secure = true;
    rest = url.substr(6);
  } else {
    return false;
  }
  // A query may follow the host directly: "host:8443?x=1" gives the authority "host:8443" and the
  // target "/?x=1".
  size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  if (slash != std::string::npos)
    parsed.target = rest[slash] == '/' ? rest.substr(slash) : "/" + rest.substr(slash);
  if (authority.find_first_of("@ \t\r\n") != std::string::npos) return false;
  std::string port;
  if (!authority.empty() && authority[0] == '[') {  // an IPv6 literal
    size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    // For "[::1]:9000", close is 4, the host is the 3 characters "::1" and the port is "9000".
    parsed.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return false;
      port = authority.substr(close + 2);
    }
  } else {
    size_t colon = authority.find(':');
    parsed.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (parsed.host.empty()) return false;
  if (port.empty()) port = parsed.secure ? "443" : "80";
  // The length and digit checks come first so that std::stoi can neither overflow nor throw. 65535
  // passes; 0 and 65536 do not.
  if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(port) == 0 || std::stoi(port) > 65535)
    return false;
  parsed.port = port;
  out = parsed;
  return true;
}

}  // namespace engine
