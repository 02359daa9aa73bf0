#pragma once
// Fetches files and HTTP(S) addresses without blocking the frame. Addresses may be plain paths,
// "file://" + path, "jar:file://" + archive + "!/" + entry (an entry of a zip archive, as an
// Android package holds its packaged content), or "http://" / "https://" URLs. HTTP transfers run
// on libcurl's multi interface, driven once per frame in BeginFrame; every completion callback runs
// on the main thread inside BeginFrame (never inside Send), so callers see one order whatever the
// source. libcurl is opened at the first poll with HTTP work, after the frames a window holds
// back (see the constructor). Every HTTP transfer has a connect and a total time limit and never
// goes through a proxy; it follows redirects only to http(s), never from https down to http, and
// takes the caller's headers along only while the host stays the same (redirect_policy.h).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/platform/file_system.h"

namespace engine {

struct WebRequestSpec {
  std::string url;
  /// "GET" or "POST".
  std::string method = "GET";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 60;
  /// Larger replies fail instead of filling memory. Game replies (a version file, a login, a
  /// report's answer) are kilobytes; a caller that fetches more (a content file) sets its own cap.
  std::uint64_t maxResponseBytes = 1ull << 20;
};

struct WebResponse {
  /// HTTP status (0 for files and for transfers that got no reply).
  long status = 0;
  Bytes bytes;
  /// Empty on success; otherwise what went wrong ("HTTP 404", a time-out, a missing file…).
  std::string error;
  bool ok() const { return error.empty(); }
  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

class WebRequest : public EngineSystem {
 public:
  using Callback = std::function<void(const WebResponse&)>;
  using Id = std::uint64_t;

  /// HTTP transfers asked for in the first `holdFrames` frames start after them: opening
  /// libcurl and the libraries it brings takes longer than a frame, and is kept off the first.
  explicit WebRequest(int holdFrames = 0);
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  /// Starts a request; `done` is called once from a later BeginFrame/Poll unless cancelled.
  Id Send(WebRequestSpec spec, Callback done);
  Id Get(const std::string& url, Callback done);
  Id Post(const std::string& url, std::string body,
          std::vector<std::pair<std::string, std::string>> headers, Callback done);
  /// Stops a request; its callback is never called. False when it is unknown or finished.
  bool Cancel(Id id);
  size_t pendingCount() const { return m_Pending.size(); }
  /// Share of the reply received so far, 0..1: 0 while the size is unknown, 1 once finished
  /// (also for an unknown id, which has been delivered or cancelled).
  float Progress(Id id) const;

  /// Advances transfers and delivers what finished (BeginFrame does this every frame).
  void Poll();
  void BeginFrame(Engine&) override;

  /// Blocking fetch for callers that must have the answer before going on (packaged tables
  /// read at start-up). Same address forms, limits and checks as Send.
  static WebResponse FetchNow(const WebRequestSpec& spec);
  /// Percent-encodes everything but letters, digits and "-_.~", so a value placed in a query
  /// string cannot add parameters or change the path.
  static std::string EscapeQueryValue(std::string_view text);

 private:
  struct Transfer;
  void StartTransfer(Transfer& transfer, const WebRequestSpec& spec);
  void StartWaitingTransfers();

  std::map<Id, std::unique_ptr<Transfer>> m_Pending;
  void* m_Multi = nullptr;  // CURLM*, kept out of this header; made with the first transfer
  Id m_NextId = 1;
  int m_HoldFrames = 0;  // frames still to pass before HTTP may start
};

}  // namespace engine
