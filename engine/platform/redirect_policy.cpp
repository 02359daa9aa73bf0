/*
 * Judges a redirect by comparing the scheme, host and port that libcurl's URL parser finds in both
 * addresses. DecideRedirect refuses unreadable addresses first, then targets outside http(s), then
 * a step down from https; what remains is followed, with headers kept only for an equal origin.
 */
#include "engine/platform/redirect_policy.h"

#include <memory>
#include <optional>

#include "engine/platform/curl_library.h"

namespace engine {

namespace {
struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

// Empty when the library is unavailable as well as when the address does not parse, so without
// libcurl every redirect is refused.
std::optional<Origin> OriginOf(const std::string& url) {
  const CurlLibrary* curl = CurlLibrary::Get();
  if (!curl) return std::nullopt;
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl->url(), curl->url_cleanup);
  if (!handle || curl->url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
    char* text = nullptr;
    if (curl->url_get(handle.get(), which, &text, flags) != CURLUE_OK) return std::nullopt;
    std::string copy(text);
    curl->free_text(text);
    return copy;
  };
  auto scheme = part(CURLUPART_SCHEME, 0);
  auto host = part(CURLUPART_HOST, 0);
  // The flag fills in the scheme's usual port, so an https address without a port equals one
  // naming 443.
  auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return Origin{*scheme, *host, *port};
}
}  // namespace

RedirectDecision DecideRedirect(const std::string& from, const std::string& to) {
  std::optional<Origin> source = OriginOf(from);
  std::optional<Origin> target = OriginOf(to);
  if (!source || !target) return {false, false, "redirect to an address that cannot be read: " + to};
  if (target->scheme != "http" && target->scheme != "https")
    return {false, false, "redirect to a " + target->scheme + " address refused"};
  if (source->scheme == "https" && target->scheme == "http")
    return {false, false, "redirect from https to http refused"};
  // Going from http to https on one host is followed, but without the headers, since the scheme
  // differs.
  return {true, *source == *target, ""};
}

}  // namespace engine
