#pragma once
// What an HTTP client may do when a reply sends it elsewhere. Kept apart from the transfer code
// so the rule reads in one place: a redirect never downgrades https to http, leaves http(s), or
// carries the caller's own headers (a signature, a token) to a host other than the one asked.

#include <string>

namespace engine {

struct RedirectDecision {
  bool follow = false;
  /// The caller's headers go along only while the origin (scheme, host, port) stays the same.
  bool keepHeaders = false;
  /// Why the redirect is refused ("" when followed).
  std::string refusal;
};

/// `from` is the address that answered with a redirect, `to` the absolute address it names.
RedirectDecision DecideRedirect(const std::string& from, const std::string& to);

}  // namespace engine
