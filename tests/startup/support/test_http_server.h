#pragma once
// A small HTTP server on 127.0.0.1 (a free port) serving the files of one folder, for the
// content update tests. Faults can be set per path: a delay before the reply, a truncated or
// corrupted body, or an error status. Every request path is recorded.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lumatoy::test {

struct HttpFault {
  double delaySeconds = 0;
  bool truncate = false;  ///< half the body, with a Content-Length that matches it
  bool corrupt = false;   ///< one byte changed
  int status = 200;

  static HttpFault Delayed(double seconds) {
    HttpFault f;
    f.delaySeconds = seconds;
    return f;
  }
  static HttpFault Truncated() {
    HttpFault f;
    f.truncate = true;
    return f;
  }
  static HttpFault Corrupted() {
    HttpFault f;
    f.corrupt = true;
    return f;
  }
  static HttpFault Status(int status) {
    HttpFault f;
    f.status = status;
    return f;
  }
};

class TestHttpServer {
 public:
  explicit TestHttpServer(std::string root);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  /// "http://127.0.0.1:<port>/".
  std::string base() const;
  /// A fault for requests whose path (without the leading "/" and extra slashes) is `path`.
  void SetFault(const std::string& path, HttpFault fault);
  void ClearFaults();
  /// Paths requested so far, in order (query strings included).
  std::vector<std::string> requests() const;
  /// How many requests named `path` (as SetFault normalizes it).
  int CountOf(const std::string& path) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace lumatoy::test
