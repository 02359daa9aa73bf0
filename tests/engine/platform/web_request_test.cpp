/*
 * Drives WebRequest through local files, zip entries and a loopback HTTP server, with no outside
 * network. A request is queued by Send or Get, and its callback runs inside a later Engine::Frame,
 * so the tests pump frames until nothing is pending. FetchNow is the blocking way and needs no
 * frames. The server runs on its own thread and counts requests, which lets a test prove that
 * something was never sent. The redirect rules and the query escaping are also tested directly,
 * without a transfer.
 */
#include "engine/platform/web_request.h"
#include "engine/platform/redirect_policy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

using namespace engine;
using testing_support::LoopbackHttpServer;
using testing_support::TempDir;

namespace {
// Runs frames until every request has been delivered. The bound only keeps a broken client
// from hanging the test run; nothing here depends on how long a transfer takes.
void RunUntilIdle(Engine& engine, WebRequest& web) {
  for (int i = 0; i < 60000 && web.pendingCount() > 0; ++i) {
    engine.Frame(0.016f);
    // The pause gives the transfer time to move on; it is skipped once the last request is
    // delivered.
    if (web.pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A failed ASSERT returns from this helper only, so the caller carries on and has to cope with a
  // missing reply.
  ASSERT_EQ(web.pendingCount(), 0u);
}

struct Fixture : ::testing::Test {
  Fixture() { Log::SetConsole(false); }
  Engine engine;
  // Must stay below engine: members are initialized in the order they are declared, and this one
  // calls into it.
  WebRequest& web = engine.AddSystem<WebRequest>();

  WebResponse Fetch(WebRequestSpec spec) {
    std::optional<WebResponse> got;
    // The callback writes to a local variable, so it must not outlive this call; running until
    // idle sees to that. All pending requests are waited for, not just this one.
    web.Send(std::move(spec), [&](const WebResponse& r) { got = r; });
    RunUntilIdle(engine, web);
    return got.value_or(WebResponse{0, {}, "no callback"});
  }
  WebResponse Fetch(const std::string& url) {
    WebRequestSpec spec;
    spec.url = url;
    return Fetch(spec);
  }
};
}  // namespace

using WebRequestFiles = Fixture;
using WebRequestHttp = Fixture;

TEST_F(WebRequestFiles, PlainPathsAndFileUrlsReadTheSameBytes) {
  TempDir dir;
  // The explicit length keeps the zero byte and what follows it; without it the string would end
  // after "table".
  const std::string data("table\0data\n", 11);
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "t.txt", data).ok());
  // The slash operator binds tighter than the plus, so each path is joined before the prefix is
  // put in front.
  for (const std::string& url :
       {dir / "t.txt", "file://" + dir / "t.txt", "file://localhost" + dir / "t.txt"}) {
    WebResponse r = Fetch(url);
    EXPECT_TRUE(r.ok()) << url << ": " << r.error;
    EXPECT_EQ(r.text(), data) << url;
  }
  WebRequestSpec spec;
  spec.url = dir / "t.txt";
  EXPECT_EQ(WebRequest::FetchNow(spec).text(), data);
}

TEST_F(WebRequestFiles, ArchiveEntriesAreReadThroughJarAddresses) {
  TempDir dir;
  ASSERT_TRUE(
      FileSystem::WriteAtomic(dir / "app.apk",
                              testing_support::MakeZip({{"assets/VersionFile.txt", "v1\n", true}}))
          .ok());
  WebResponse r = Fetch("jar:file://" + dir / "app.apk" + "!/assets/VersionFile.txt");
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.text(), "v1\n");
  // In order: an entry that does not exist, no entry part at all, an empty entry name, and an
  // archive path that is not absolute.
  for (const std::string& bad : std::vector<std::string>{
           "jar:file://" + dir / "app.apk" + "!/assets/none", "jar:file://" + dir / "app.apk",
           "jar:file://" + dir / "app.apk" + "!/", "jar:file://relative.apk!/assets/x"})
    EXPECT_FALSE(Fetch(bad).ok()) << bad;
}

TEST_F(WebRequestFiles, BadAddressesFailWithAReason) {
  TempDir dir;
  // The last two exist but are no regular files: /dev/zero would never reach an end, and a folder
  // has no bytes to read. Each address is tried both through frames and through FetchNow.
  const std::string bad[] = {"",
                             dir / "missing.txt",
                             "file://relative/x",
                             "ftp://host/x",
                             "jar:http://host/app.apk!/x",
                             "/dev/zero",
                             dir.path()};
  for (const std::string& url : bad) {
    WebResponse r = Fetch(url);
    EXPECT_FALSE(r.ok()) << url;
    EXPECT_FALSE(r.error.empty());
    WebRequestSpec spec;
    spec.url = url;
    EXPECT_FALSE(WebRequest::FetchNow(spec).ok()) << url;
  }
}

TEST_F(WebRequestFiles, CallbacksComeFromTheFrameNotFromSend) {
  TempDir dir;
  ASSERT_TRUE(FileSystem::WriteAtomic(dir / "a", "a").ok());
  std::vector<std::string> order;
  web.Get(dir / "a", [&](const WebResponse&) { order.push_back("first"); });
  WebRequest::Id cancelled =
      web.Get(dir / "a", [&](const WebResponse&) { order.push_back("cancelled"); });
  web.Get(dir / "a", [&](const WebResponse&) {
    order.push_back("third");
    // Sent while callbacks are being delivered, so it has to wait for the next frame. Otherwise a
    // callback that keeps sending could hold one frame forever.
    web.Get(dir / "a", [&](const WebResponse&) { order.push_back("sent from a callback"); });
  });
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(web.Cancel(cancelled));
  // The id is no longer pending, so a second cancel reports false.
  EXPECT_FALSE(web.Cancel(cancelled));
  engine.Frame(0.016f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "third"}));
  engine.Frame(0.016f);
  EXPECT_EQ(order.back(), "sent from a callback");
}

TEST_F(WebRequestHttp, GetPostRedirectAndErrorStatus) {
  LoopbackHttpServer server;
  WebResponse hello = Fetch(server.Url("/hello"));
  EXPECT_TRUE(hello.ok()) << hello.error;
  EXPECT_EQ(hello.status, 200);
  EXPECT_EQ(hello.text(), "hello");

  WebRequestSpec post;
  post.url = server.Url("/echo");
  post.method = "POST";
  // The length of 10 counts the zero byte: 6 characters before it and 3 after.
  post.body = std::string("a=1&b=\0two", 10);
  post.headers = {{"X-Test", "header value"}, {"Content-Type", "application/octet-stream"}};
  EXPECT_EQ(Fetch(post).text(), "POST\nheader value\n" + post.body);

  EXPECT_EQ(Fetch(server.Url("/redirect")).text(), "hello");

  WebResponse missing = Fetch(server.Url("/missing"));
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.error, "HTTP 404");
  EXPECT_EQ(missing.text(), "no such page");  // the body of an error reply is kept

  // Blocks this thread until the reply is there, which works because the server answers from its
  // own.
  WebResponse blocking = WebRequest::FetchNow(post);
  EXPECT_TRUE(blocking.ok()) << blocking.error;
  EXPECT_EQ(blocking.text(), "POST\nheader value\n" + post.body);
}

TEST_F(WebRequestHttp, ProgressGrowsToOne) {
  LoopbackHttpServer server;
  bool done = false;
  WebRequest::Id id = web.Get(server.Url("/big"), [&](const WebResponse&) { done = true; });
  float last = 0;
  for (int i = 0; i < 60000 && !done; ++i) {
    float now = web.Progress(id);
    // Equal values are fine, since a frame may pass without new bytes.
    EXPECT_GE(now, last);
    EXPECT_LE(now, 1.0f);
    last = now;
    engine.Frame(0.016f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(done);
  // A delivered request still reports full progress under its id.
  EXPECT_EQ(web.Progress(id), 1.0f);
}

TEST_F(WebRequestHttp, ConcurrentRequestsAllComplete) {
  LoopbackHttpServer server;
  int done = 0;
  // Four large and four small replies. The server takes one connection at a time, so the others
  // wait in its queue.
  for (int i = 0; i < 8; ++i)
    web.Get(server.Url(i % 2 ? "/hello" : "/big"), [&](const WebResponse& r) {
      EXPECT_TRUE(r.ok()) << r.error;
      // The expected size is judged from the reply itself, because the loop variable is gone by
      // the time the callback runs.
      EXPECT_EQ(r.bytes.size(), r.text() == "hello" ? 5u : 100000u);
      ++done;
    });
  RunUntilIdle(engine, web);
  EXPECT_EQ(done, 8);
}

TEST_F(WebRequestHttp, LimitsEndTransfersWithAnError) {
  LoopbackHttpServer server;
  WebRequestSpec silent;
  silent.url = server.Url("/silent");
  // The route never answers, so the time limit is what ends the transfer.
  silent.totalTimeoutSeconds = 0.5;
  WebResponse timedOut = Fetch(silent);
  EXPECT_FALSE(timedOut.ok());
  // Leaves out the first letter to match both "Timeout" and "timeout".
  EXPECT_NE(timedOut.error.find("imeout"), std::string::npos) << timedOut.error;

  // The server gets to this request once the timed-out client has closed its connection.
  WebRequestSpec big;
  big.url = server.Url("/big");
  big.maxResponseBytes = 1000;
  WebResponse tooBig = Fetch(big);
  EXPECT_FALSE(tooBig.ok());
  EXPECT_NE(tooBig.error.find("larger"), std::string::npos) << tooBig.error;
}

TEST_F(WebRequestHttp, UnsafeRequestsAreRefused) {
  LoopbackHttpServer server;
  WebRequestSpec injected;
  injected.url = server.Url("/echo");
  // The line break in the value would otherwise begin a second header.
  injected.headers = {{"X-Test", "ok\r\nX-Evil: 1"}};
  // Copied from the spec above, so its headers are cleared to leave the zero byte in the URL as
  // the one thing wrong. The same goes for the method case below.
  WebRequestSpec nul = injected;
  nul.headers.clear();
  nul.url = server.Url("/echo") + std::string("\0/x", 3);
  WebRequestSpec method = injected;
  method.headers.clear();
  method.method = "DELETE";
  for (const WebRequestSpec& spec : {injected, nul, method}) EXPECT_FALSE(Fetch(spec).ok());
  // Nothing reached the server, so all three were refused before sending and not by a reply.
  EXPECT_EQ(server.requestCount(), 0);
}

// A window holds HTTP back for its first frames (opening libcurl takes longer than a frame):
// what is asked for then goes out after them, and files are read at once as ever.
TEST(WebRequestHold, TransfersAskedForInTheHeldFramesStartAfterThem) {
  LoopbackHttpServer server;
  Engine engine;
  WebRequest& web = engine.AddSystem<WebRequest>(2);
  std::optional<WebResponse> got;
  web.Get(server.Url("/hello"), [&](const WebResponse& r) { got = r; });
  TempDir dir;
  std::ofstream(dir.path() + "/table.txt") << "rows";
  std::optional<WebResponse> file;
  web.Get(dir.path() + "/table.txt", [&](const WebResponse& r) { file = r; });
  // The first of the two held frames: the file is delivered in it while the HTTP request waits.
  engine.Frame(0.016f);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->text(), "rows");
  // Relies on the first request made, the HTTP one, having id 1.
  EXPECT_EQ(web.Progress(1), 0.0f);  // waiting, not started
  // Gives a transfer that started too early time to show up in the count; without the pause a 0
  // would prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(server.requestCount(), 0);
  RunUntilIdle(engine, web);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->text(), "hello");
  EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(WebRequestHttp, ACancelledTransferNeverCallsBack) {
  LoopbackHttpServer server;
  bool called = false;
  WebRequest::Id id = web.Get(server.Url("/silent"), [&](const WebResponse&) { called = true; });
  // The route never answers, so no reply can slip in before the cancel, however long the frame
  // takes.
  engine.Frame(0.016f);
  EXPECT_TRUE(web.Cancel(id));
  EXPECT_EQ(web.pendingCount(), 0u);
  engine.Frame(0.016f);
  EXPECT_FALSE(called);
}

TEST_F(WebRequestHttp, NoAnswerOnAClosedPortIsAnError) {
  int port;
  {
    LoopbackHttpServer server;  // a port that was free a moment ago and is closed now
    port = server.port();
  }
  WebResponse r = Fetch("http://127.0.0.1:" + std::to_string(port) + "/hello");
  EXPECT_FALSE(r.ok());
  // No HTTP reply arrived, so there is no status, unlike a 404, which comes with one.
  EXPECT_EQ(r.status, 0);
}

// The caller's own headers (a signature, a token) must not follow a redirect to another host.
TEST_F(WebRequestHttp, RedirectsKeepTheCallersHeadersToTheOriginalHost) {
  LoopbackHttpServer server;
  WebRequestSpec spec;
  spec.method = "POST";
  spec.body = "payload";
  spec.headers = {{"X-Test", "secret"}};
  spec.url = server.Url("/near");
  // Same host and port, so the header goes along, and a 307 keeps the method and the body.
  EXPECT_EQ(Fetch(spec).text(), "POST\nsecret\npayload");
  spec.url = server.Url("/away");
  WebResponse away = Fetch(spec);
  EXPECT_TRUE(away.ok()) << away.error;
  // Both names lead to the same server, so its echo shows what was sent after the redirect: the
  // header line is empty, while method and body are unchanged.
  EXPECT_EQ(away.text(), "POST\n\npayload");
  WebResponse loop = Fetch(server.Url("/loop"));
  // The route points at itself, so the client's own limit on redirects has to end it.
  EXPECT_NE(loop.error.find("redirects"), std::string::npos) << loop.error;
}

TEST(RedirectPolicy, NoDowngradeNoOtherSchemesHeadersOnlyToTheSameOrigin) {
  // An origin is scheme, host and port, with 80 and 443 standing in for a port left out. A move
  // from http to https is followed but counts as another origin, so the headers stay behind. A
  // refused redirect never keeps them.
  struct Case {
    const char *from, *to;
    bool follow, keepHeaders;
  } cases[] = {
      {"http://a.test/x", "http://a.test/y", true, true},
      {"http://a.test/x", "http://a.test:80/y", true, true},
      {"http://a.test/x", "https://a.test/y", true, false},
      {"https://a.test/x", "https://a.test:443/y", true, true},
      {"http://a.test/x", "http://b.test/y", true, false},
      {"http://a.test:1/x", "http://a.test:2/y", true, false},
      {"https://a.test/x", "http://a.test/y", false, false},
      {"http://a.test/x", "ftp://a.test/y", false, false},
      {"http://a.test/x", "file:///etc/passwd", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    RedirectDecision d = DecideRedirect(c.from, c.to);
    EXPECT_EQ(d.follow, c.follow);
    EXPECT_EQ(d.keepHeaders, c.keepHeaders);
    // A reason is given exactly when the redirect is refused.
    EXPECT_EQ(d.refusal.empty(), c.follow);
  }
}

TEST(WebRequestEscape, QueryValuesCannotAddParameters) {
  // The accented letter is two bytes in UTF-8 and each is escaped on its own, giving %C3%A9. A
  // space becomes %20 and not a plus, and the slash is escaped too.
  EXPECT_EQ(WebRequest::EscapeQueryValue("a b&c=d/é~-_."), "a%20b%26c%3Dd%2F%C3%A9~-_.");
  EXPECT_EQ(WebRequest::EscapeQueryValue(""), "");
}
