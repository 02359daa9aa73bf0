#pragma once
// The signed gate login request and its JSON reply, shared by the game and the development
// server. The request carries a token, Base64 of "<openId>_<timestamp>_<signature>", where the
// signature is the uppercase MD5 of "<openId>_<timestamp>_<key>". Values are escaped as they
// are put into the query, so a blank or an "&" in a device model cannot change the request.

#include <cstdint>
#include <optional>
#include <string>

namespace lumatoy {

struct GateRequestFields {
  std::string openId;
  std::string operatorId = "1";
  std::string version;
  std::string terminal;
  std::string terminalType = "2";
  int32_t channel = 2;
};

struct GateRequest {
  std::string url;
  /// The same address with the token value left out, for the log.
  std::string loggedUrl;
};

struct GateReply {
  int32_t code = 0;
  std::string message;
  int32_t maintainValue = 0;
  int64_t accountId = 0;
  std::string gateToken;
  int32_t serverId = 0;
  std::string loginPath;
};

/// The decoded parts of a gate token.
struct GateToken {
  std::string openId;
  int64_t timestamp = 0;
  std::string signature;
};

namespace GateLogin {
/// The device identifier as the open id: every "_" becomes "@".
std::string OpenIdOf(const std::string& deviceId);
/// MD5 of "<openId>_<timestamp>_<key>", 32 uppercase hex digits.
std::string Signature(const std::string& openId, int64_t timestamp, const std::string& key);
/// Base64 of "<openId>_<timestamp>_<signature>".
std::string Token(const std::string& openId, int64_t timestamp, const std::string& key);
/// Reads a token; nothing when it is not Base64 of the three parts.
std::optional<GateToken> ParseToken(const std::string& token);
/// The gate request for `fields` at `timestamp` (ms), below `baseUrl` (which ends with "/").
GateRequest BuildRequest(const std::string& baseUrl, const GateRequestFields& fields,
                         int64_t timestamp, const std::string& key);
/// The reply when it is the expected JSON object (a code, and with code 200 the data record);
/// nothing otherwise.
std::optional<GateReply> ParseReply(const std::string& text);
}  // namespace GateLogin

}  // namespace lumatoy
