/*
 * Checks how WebSocket addresses are split into their parts, and which ones are refused.
 */
#include <gtest/gtest.h>

#include "engine/platform/web_socket_client.h"

namespace engine {
namespace {

TEST(WebSocketUrl, WsAndWssAddressesAreSplitAndAnythingElseIsRefused) {
  // A missing port becomes 80 or, for wss, 443. A missing path becomes "/", also in front of a
  // bare query, and an IPv6 host loses its brackets.
  struct Case {
    const char* url;
    bool secure;
    const char* host;
    const char* port;
    const char* target;
  } good[] = {
      {"ws://127.0.0.1:7027/ws", false, "127.0.0.1", "7027", "/ws"},
      {"wss://game.example/ws?a=1", true, "game.example", "443", "/ws?a=1"},
      {"ws://h", false, "h", "80", "/"},
      {"ws://h?x", false, "h", "80", "/?x"},
      {"ws://[::1]:9000/p", false, "::1", "9000", "/p"},
  };
  for (const Case& c : good) {
    WebSocketUrl url;
    ASSERT_TRUE(ParseWebSocketUrl(c.url, url)) << c.url;
    EXPECT_EQ(url.secure, c.secure) << c.url;
    EXPECT_EQ(url.host, c.host) << c.url;
    EXPECT_EQ(url.port, c.port) << c.url;
    EXPECT_EQ(url.target, c.target) << c.url;
  }
  // Ports 0 and 65536 lie just outside the valid range of 1 to 65535.
  for (const char* bad : {"http://h/", "ws://", "ws://:80/", "ws://h:0/", "ws://h:65536/",
                          "ws://h:x/", "ws://user@h/", "ws://h h/", "ws://[::1/"}) {
    WebSocketUrl url;
    EXPECT_FALSE(ParseWebSocketUrl(bad, url)) << bad;
  }
}

}  // namespace
}  // namespace engine
