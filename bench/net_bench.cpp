// The game-server round trip and the event log's report throughput, against the real
// development server on loopback.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/web_socket_client.h"
#include "net/frame_codec.h"
#include "net/proto/cmd_enum.pb.h"
#include "net/proto/common.pb.h"
#include "net/proto/login.pb.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/routes.h"

namespace {

using namespace lumatoy;
namespace fs = std::filesystem;

/// A development server on a free port with a fresh data folder.
struct BenchServer {
  BenchServer() {
    engine::Log::SetConsole(false);
    // The process id keeps two runs at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("lumatoy-net-bench-" + std::to_string(::getpid()));
    devserver::DevServerConfig config;
    config.port = 0;
    config.dataDir = (dir / "data").string();
    config.contentDir = (dir / "content").string();
    config.gateKey = "bench-gate-key-24-chars!";
    server = std::make_unique<devserver::DevServer>(config);
    // Start returns an error text, and an empty one means success.
    if (!server->Start().empty()) throw std::runtime_error("the server does not start");
  }
  ~BenchServer() {
    // The server goes first, so that it is no longer there to use the folder being deleted.
    server.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::unique_ptr<devserver::DevServer> server;
};

/// Replies counted by the receive thread, awaited by the benchmark thread.
struct Replies {
  std::mutex mutex;
  std::condition_variable changed;
  int64_t count = 0;
  bool open = false;
  // The count changes under the mutex that WaitFor holds while testing it, so a reply arriving
  // between the test and the sleep is not missed.
  void Add() {
    std::lock_guard lock(mutex);
    ++count;
    changed.notify_all();
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
  void WaitOpen() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return open; });
  }
  // Takes a running total since the start, not a number of further replies, and returns at once if
  // that total is already reached. There is no timeout: a lost reply blocks the benchmark.
  void WaitFor(int64_t wanted) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return count >= wanted; });
  }
};

void BM_FramedRoundTrip(benchmark::State& state) {
  BenchServer bench;
  int64_t account = 0;
  // The login below reads account straight away, which relies on the lambda having finished when
  // this call returns. The token stored here must equal the one the login sends, and map to the
  // same account.
  bench.server->RunOnServer([&](devserver::ServerState& s) {
    account = s.store->FindOrCreatePlayer("bench", 2, 0).id;
    s.gateTokens["bench-gate"] = account;
  });
  engine::WebSocketClient client;
  Replies replies;
  engine::WebSocketHandlers handlers;
  // Only SERVER_TIME frames are counted; counting an answer to the login would put the total one
  // ahead of the requests.
  handlers.onMessage = [&](std::span<const uint8_t> bytes) {
    if (FrameCodec::DecodeFrame(bytes).cmd() == com::proto::SERVER_TIME) replies.Add();
    return true;
  };
  com::proto::Msg_2001 login;
  login.set_accountid(account);
  login.set_gatetoken("bench-gate");
  // Login is sent before Open wakes the benchmark thread, so it precedes every time request.
  handlers.onOpen = [&](engine::WebSocketConnection& c) {
    c.Send(FrameCodec::EncodeMessage(com::proto::LOGIN, login, true));
    replies.Open();
  };
  // The handlers hold replies and login by reference; both are declared earlier and so are
  // destroyed after the connection.
  engine::WebSocketConnection connection =
      client.Connect("ws://127.0.0.1:" + std::to_string(bench.server->port()) + "/ws", handlers);
  replies.WaitOpen();
  // onOpen runs before the connection reads as open: wait until sends are taken.
  while (!connection.IsOpen()) std::this_thread::yield();
  const com::proto::Msg_1004 ask;
  int64_t sent = 0;
  for (auto _ : state) {
    connection.Send(FrameCodec::EncodeMessage(com::proto::SERVER_TIME, ask));
    // One request is in flight at a time: the third iteration sends, then waits until three
    // replies have come in all.
    replies.WaitFor(++sent);
  }
  state.SetItemsProcessed(state.iterations());
}
// The thread sleeps while it waits, so its CPU time would leave out most of the round trip.
BENCHMARK(BM_FramedRoundTrip)->UseRealTime();

// curl takes any result other than the full byte count as a write error; without a callback it
// would print the body to stdout.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

void BM_EventLogReportOverHttp(benchmark::State& state) {
  BenchServer bench;
  // One handle serves all requests, which lets curl reuse the connection when the server keeps it
  // open.
  CURL* curl = curl_easy_init();
  const std::string url = "http://127.0.0.1:" + std::to_string(bench.server->port()) +
                          "/?cmd=addLevels&id=12&type=2&channel=2&count=1&token=null";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // The asterisk matches every host, so proxy settings in the environment cannot divert the
  // loopback requests.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
  for (auto _ : state) {
    long status = 0;
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("request failed");
    // An HTTP error status still counts as CURLE_OK by default, so a refused report shows only in
    // the response code.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200) state.SkipWithError("report refused");
  }
  curl_easy_cleanup(curl);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventLogReportOverHttp)->UseRealTime();

void BM_EventLogReportRoute(benchmark::State& state) {
  BenchServer bench;
  bench.server->Stop();  // the routes run on this thread alone
  devserver::DevServerConfig config;
  // A folder of its own beside the stopped server's data, removed along with it when bench is
  // destroyed.
  config.dataDir = (bench.dir / "route").string();
  devserver::ServerState server(config);
  // The same query as the HTTP benchmark, so the gap between the two results is the cost of the
  // transport.
  const devserver::HttpRequest request{
      "GET", "/?cmd=addLevels&id=12&type=2&channel=2&count=1&token=null", "127.0.0.1", 7027};
  for (auto _ : state) benchmark::DoNotOptimize(devserver::Route(request, server).status);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventLogReportRoute);

}  // namespace
