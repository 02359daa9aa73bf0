#pragma once
// What the development server's routes see of an HTTP request and give back, free of the
// transport (which lives in dev_server.cpp).

#include <cstdint>
#include <map>
#include <string>

namespace lumatoy::devserver {

struct HttpRequest {
  std::string method;
  /// Path and query as received.
  std::string target;
  /// The address and port the request came in on (the WebSocket address is built from them).
  std::string localAddress;
  uint16_t localPort = 0;
};

struct HttpReply {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
};

/// A decoded request target: the path with its percent escapes undone, and the query values.
struct Target {
  std::string path;
  std::map<std::string, std::string> params;
};

/// False when the target is malformed (a bad escape, a NUL, a repeated parameter).
bool ParseTarget(const std::string& target, Target& out);
/// The value of `key`, or nothing.
const std::string* Param(const Target& target, const std::string& key);
/// A decimal integer, strictly; false otherwise.
bool ParseInteger(const std::string& text, int64_t& out);

}  // namespace lumatoy::devserver
