/*
 * Builds the signed query of the gate login and takes apart what comes back. Signature and Token
 * run the same joiner twice, first ending in the key and then ending in the resulting signature,
 * so the key itself never travels. BuildRequest puts that token into the address, ParseToken
 * undoes it into its three parts, and ParseReply reads the JSON answer. Both parsers report
 * malformed input as an empty optional.
 */
#include "net/gate_login.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/web_request.h"
#include "foundation/util/util_tools.h"

namespace lumatoy {
namespace {

using engine::WebRequest;

std::string Joined(const std::string& openId, int64_t timestamp, const std::string& last) {
  return openId + "_" + std::to_string(timestamp) + "_" + last;
}

/// Copies `key` of `object` into `out` when it holds the right kind of value.
template <class T>
bool Take(const nlohmann::json& object, const char* key, T& out) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
  } else {
    if (!it->is_number_integer()) return false;
    auto value = it->get<int64_t>();
    // A number that does not fit is refused instead of narrowed: 3000000000 for an int32_t field
    // returns false and leaves the field at its old value.
    if (value < int64_t(std::numeric_limits<T>::min()) ||
        value > int64_t(std::numeric_limits<T>::max()))
      return false;
  }
  out = it->get<T>();
  return true;
}

}  // namespace

// The underscore separates the parts of a token, so it must not occur in the open id: "ab_12"
// becomes "ab@12".
std::string GateLogin::OpenIdOf(const std::string& deviceId) {
  std::string openId = deviceId;
  std::replace(openId.begin(), openId.end(), '_', '@');
  return openId;
}

std::string GateLogin::Signature(const std::string& openId, int64_t timestamp,
                                 const std::string& key) {
  std::string text = Joined(openId, timestamp, key);
  return UtilTools::Md5Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

std::string GateLogin::Token(const std::string& openId, int64_t timestamp, const std::string& key) {
  std::string text = Joined(openId, timestamp, Signature(openId, timestamp, key));
  return UtilTools::ToBase64({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Splits from the right, so extra underscores stay in the open id: "a_b_17_FF" gives "a_b", 17 and
// "FF". The signature is only extracted here, not compared with a computed one.
std::optional<GateToken> GateLogin::ParseToken(const std::string& token) {
  std::vector<uint8_t> bytes;
  try {
    bytes = UtilTools::FromBase64(token);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  std::string text(bytes.begin(), bytes.end());
  size_t last = text.rfind('_');
  // Position 0 is refused before the next search because last - 1 would wrap around and search the
  // whole text again.
  if (last == std::string::npos || last == 0) return std::nullopt;
  size_t middle = text.rfind('_', last - 1);
  if (middle == std::string::npos || middle == 0) return std::nullopt;
  GateToken parsed;
  parsed.openId = text.substr(0, middle);
  parsed.signature = text.substr(last + 1);
  std::string stamp = text.substr(middle + 1, last - middle - 1);
  auto [end, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), parsed.timestamp);
  // The number must fill the whole middle part; "17x" stops at the x and is refused.
  if (error != std::errc() || end != stamp.data() + stamp.size() || stamp.empty() ||
      parsed.signature.empty())
    return std::nullopt;
  return parsed;
}

GateRequest GateLogin::BuildRequest(const std::string& baseUrl, const GateRequestFields& fields,
                                    int64_t timestamp, const std::string& key) {
  auto e = [](const std::string& value) { return WebRequest::EscapeQueryValue(value); };
  std::string query = "?cmd=loginAccount&openId=" + e(fields.openId) +
                      "&operatorId=" + e(fields.operatorId) + "&version=" + e(fields.version) +
                      "&terminal=" + e(fields.terminal) +
                      "&terminalType=" + e(fields.terminalType) +
                      "&channel=" + std::to_string(fields.channel) + "&token=";
  GateRequest request;
  request.loggedUrl = baseUrl + query;
  // The token is added after loggedUrl is copied, which keeps it out of the log. Base64 may
  // contain "+", "/" and "=", hence the escaping.
  request.url = request.loggedUrl + e(Token(fields.openId, timestamp, key));
  return request;
}

std::optional<GateReply> GateLogin::ParseReply(const std::string& text) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  GateReply reply;
  if (!Take(json, "code", reply.code)) return std::nullopt;
  Take(json, "message", reply.message);
  // A refusal is still a valid reply: it is returned with its code and the data fields at their
  // defaults.
  if (reply.code != 200) return reply;
  auto data = json.find("data");
  if (data == json.end() || !data->is_object()) return std::nullopt;
  // maintainValue may be absent, while the four fields below are required for a session.
  Take(*data, "maintainValue", reply.maintainValue);
  if (!Take(*data, "accountId", reply.accountId) || !Take(*data, "gateToken", reply.gateToken) ||
      !Take(*data, "serverId", reply.serverId) || !Take(*data, "loginPath", reply.loginPath))
    return std::nullopt;
  return reply;
}

}  // namespace lumatoy
