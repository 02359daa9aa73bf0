/*
 * Checks the client's half of the gate login against fixed values: signing a token, placing it in
 * an escaped address, and reading tokens and JSON replies back. A token is the base64 of open id,
 * timestamp and signature joined by underscores, which is why underscores in the id are replaced
 * before signing. Nothing is sent.
 */
#include "net/gate_login.h"

#include <gtest/gtest.h>

namespace lumatoy {
namespace {

constexpr const char* kKey = "abcdefghijklmnopqrstuvwx";
// Belongs to the id a@b@c, the time 1700000000000 and kKey; changing any of them means a new
// expected token.
constexpr const char* kToken =
    "YUBiQGNfMTcwMDAwMDAwMDAwMF9GRjA2OTc2NzU5OUNENzA3NjUyQzFDQzk1NzA3NENFNA==";

TEST(GateLogin, TheOpenIdReplacesUnderscoresAndIsWhatTheTokenSigns) {
  EXPECT_EQ(GateLogin::OpenIdOf("a_b_c"), "a@b@c");
  EXPECT_EQ(GateLogin::Signature("a@b@c", 1700000000000, kKey), "FF069767599CD707652C1CC957074CE4");
  EXPECT_EQ(GateLogin::Token("a@b@c", 1700000000000, kKey), kToken);
  std::optional<GateToken> parsed = GateLogin::ParseToken(kToken);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->openId, "a@b@c");
  EXPECT_EQ(parsed->timestamp, 1700000000000);
  EXPECT_EQ(parsed->signature, "FF069767599CD707652C1CC957074CE4");
  // The decodable ones fail for having one part, two parts, or an empty signature.
  for (const char* bad :
       {"", "not base64!", "YWJj" /* abc */, "YV9i" /* a_b */, "YV8xXw==" /* a_1_ */})
    EXPECT_FALSE(GateLogin::ParseToken(bad)) << bad;
}

TEST(GateLogin, EveryValueIsEscapedAndTheLoggedAddressLeavesTheTokenOut) {
  GateRequestFields fields;
  fields.openId = "a@b@c";
  fields.version = "1.0 beta";
  // The & and = would start a second token parameter if the value were not escaped.
  fields.terminal = "Pixel 7&token=x";
  GateRequest request =
      GateLogin::BuildRequest("http://127.0.0.1:7027/", fields, 1700000000000, kKey);
  EXPECT_EQ(
      request.loggedUrl,
      "http://127.0.0.1:7027/?cmd=loginAccount&openId=a%40b%40c&operatorId=1&version=1.0%20beta"
      "&terminal=Pixel%207%26token%3Dx&terminalType=2&channel=2&token=");
  // loggedUrl ends in "token=", so the request is that text plus the token, whose == padding is
  // escaped as %3D%3D.
  EXPECT_EQ(request.url,
            request.loggedUrl +
                "YUBiQGNfMTcwMDAwMDAwMDAwMF9GRjA2OTc2NzU5OUNENzA3NjUyQzFDQzk1NzA3NENFNA%3D%3D");
}

TEST(GateLogin, OnlyTheExpectedJsonObjectIsAReply) {
  // Unknown members such as "extra" are ignored.
  const std::string ok =
      R"({"code":200,"message":"ok","data":{"maintainValue":1,"accountId":5,"gateToken":"g","serverId":3,)"
      R"("loginPath":"ws://h:1/ws","extra":true}})";
  std::optional<GateReply> reply = GateLogin::ParseReply(ok);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->accountId, 5);
  EXPECT_EQ(reply->serverId, 3);
  EXPECT_EQ(reply->gateToken, "g");
  EXPECT_EQ(reply->loginPath, "ws://h:1/ws");
  // A code other than 200 is a valid reply without data, so callers must check the code before
  // using the other fields.
  EXPECT_EQ(GateLogin::ParseReply(R"({"code":500,"message":"down"})")->code, 500);
  for (
      const char* bad :
      {"NetError", "[]", R"({"message":"no code"})", R"({"code":"200"})", R"({"code":200})",
       R"({"code":200,"data":{"accountId":"5","gateToken":"g","serverId":3,"loginPath":"ws://h/"}})",
       R"({"code":200,"data":{"accountId":5,"gateToken":"g","serverId":3}})",
       R"({"code":200,"data":{"accountId":5,"gateToken":"g","serverId":9999999999,"loginPath":"ws://h/"}})"})
    EXPECT_FALSE(GateLogin::ParseReply(bad)) << bad;
}

}  // namespace
}  // namespace lumatoy
