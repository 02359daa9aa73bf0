// The only translation unit of the tests that includes Beast (it compiles slowly).
#include "startup/support/test_http_server.h"

// clang-format off
#include <utility>  // before Asio: Boost 1.74 with g++ 12 needs std::exchange declared first
// clang-format on

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace lumatoy::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Cuts the query, then leading and repeated slashes: "//DownLoad//a.txt?x=1" becomes
// "DownLoad/a.txt". Fault keys, request lookups and CountOf all pass through here, so different
// spellings of a path meet.
std::string Normalize(std::string path) {
  if (size_t q = path.find('?'); q != std::string::npos) path.erase(q);
  std::string out;
  for (char c : path)
    if (!(c == '/' && (out.empty() || out.back() == '/'))) out += c;
  return out;
}

}  // namespace

// State shared by one accepting thread and a thread for each connection. `mutex` guards
// `connections`, `faults` and `requests`; `root` is set before the first thread starts and only
// read after that.
struct TestHttpServer::Impl {
  std::string root;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::thread acceptThread;
  std::vector<std::thread> connections;
  std::atomic<bool> stopping{false};
  mutable std::mutex mutex;
  std::map<std::string, HttpFault> faults;
  std::vector<std::string> requests;

  void Accept() {
    while (!stopping) {
      beast::error_code ec;
      tcp::socket socket(io);
      acceptor.accept(socket, ec);
      // `stopping` is tested again after the accept because the destructor's own wake-up
      // connection arrives here and must not be served.
      if (ec || stopping) return;
      std::lock_guard<std::mutex> lock(mutex);
      connections.emplace_back([this, s = std::move(socket)]() mutable { Serve(std::move(s)); });
    }
  }

  // Sleeps in 10 ms slices so that a long delay ends soon after the server begins to stop.
  void Wait(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stopping && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  void Serve(tcp::socket socket) {
    beast::error_code ec;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::read(socket, buffer, request, ec);
    if (ec) return;
    const std::string target(request.target());
    const std::string path = Normalize(target);
    // The fault is copied under the lock and acted on after it is released; a delay that held the
    // lock would stall the other connections and SetFault.
    HttpFault fault;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Recorded as received and before any delay, so a request counts even when the client gives
      // up waiting.
      requests.push_back(target);
      if (auto it = faults.find(path); it != faults.end()) fault = it->second;
    }
    Wait(fault.delaySeconds);
    if (stopping) return;
    http::response<http::string_body> response;
    response.version(11);
    response.keep_alive(false);
    const std::string file = root + "/" + path;
    std::error_code error;
    if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file, error)) {
      // Where no file answers, a target with "?cmd=" gets 200 and others 404. Of the faults only
      // the delay reaches this branch; status, truncation and corruption need an existing file.
      response.result(request.target().find("?cmd=") != beast::string_view::npos ? 200 : 404);
      response.body() = "ok";
    } else {
      std::ostringstream bytes;
      bytes << std::ifstream(file, std::ios::binary).rdbuf();
      response.body() = bytes.str();
      if (fault.truncate) response.body().resize(response.body().size() / 2);
      // XOR with a value other than zero is sure to change the byte; an empty body has none to
      // change.
      if (fault.corrupt && !response.body().empty()) response.body()[0] ^= 0x5a;
      response.result(fault.status);
    }
    // Must follow the changes to the body, as it sets Content-Length from the body's present size.
    response.prepare_payload();
    http::write(socket, response, ec);
    socket.shutdown(tcp::socket::shutdown_both, ec);
  }
};

TestHttpServer::TestHttpServer(std::string root) : m_Impl(std::make_unique<Impl>()) {
  m_Impl->root = std::move(root);
  // Port 0 lets the system pick a free one, which base() reads back from the acceptor.
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  m_Impl->acceptor.open(endpoint.protocol());
  m_Impl->acceptor.set_option(asio::socket_base::reuse_address(true));
  m_Impl->acceptor.bind(endpoint);
  // Listening starts before the thread does, so a client can connect as soon as the constructor
  // returns.
  m_Impl->acceptor.listen();
  m_Impl->acceptThread = std::thread([impl = m_Impl.get()] { impl->Accept(); });
}

TestHttpServer::~TestHttpServer() {
  // Set before the wake-up connection is made; otherwise the accept loop would take that
  // connection for a client and block again.
  m_Impl->stopping = true;
  beast::error_code ec;
  // Wake the blocking accept with a connection of our own, then close.
  {
    asio::io_context io;
    tcp::socket poke(io);
    poke.connect(m_Impl->acceptor.local_endpoint(), ec);
  }
  // Once this thread has ended nobody adds connections, so the swap below gets them all.
  m_Impl->acceptThread.join();
  m_Impl->acceptor.close(ec);
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    // The threads are moved out under the lock but joined without it: one still in Serve may need
    // the mutex to finish.
    connections.swap(m_Impl->connections);
  }
  for (std::thread& t : connections) t.join();
}

std::string TestHttpServer::base() const {
  return "http://127.0.0.1:" + std::to_string(m_Impl->acceptor.local_endpoint().port()) + "/";
}

void TestHttpServer::SetFault(const std::string& path, HttpFault fault) {
  std::lock_guard<std::mutex> lock(m_Impl->mutex);
  m_Impl->faults[Normalize("/" + path)] = fault;
}

void TestHttpServer::ClearFaults() {
  std::lock_guard<std::mutex> lock(m_Impl->mutex);
  m_Impl->faults.clear();
}

std::vector<std::string> TestHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(m_Impl->mutex);
  return m_Impl->requests;
}

int TestHttpServer::CountOf(const std::string& path) const {
  const std::string wanted = Normalize("/" + path);
  int count = 0;
  // requests() takes the lock itself and returns a copy. Holding the mutex here as well would
  // deadlock, as it is not recursive.
  for (const std::string& r : requests()) count += Normalize(r) == wanted;
  return count;
}

}  // namespace lumatoy::test
