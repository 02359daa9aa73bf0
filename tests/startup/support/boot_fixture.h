#pragma once
// The game started from its first scene on the build's packaged content (or a damaged copy of
// it), headless, with the services of a desktop run, the FFmpeg film decoder and a loopback
// content server. Each Launch is one start of the game over the same data folder.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "startup/support/test_http_server.h"
#include "support/error_log.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace lumatoy::test {

class BootFixture : public ::testing::Test {
 protected:
  BootFixture();
  ~BootFixture() override;

  /// The build's packaged content.
  static std::string BuiltContent();
  /// A copy of the built content in a temporary folder, to damage.
  std::string CopyOfContent();

  /// Starts the game on `contentDir` ("" = the built content) against `server` (a base address).
  void Launch(const std::string& contentDir, const std::string& server);
  /// Runs frames (1/60 s each, with a short real pause for the loopback) until `done` or
  /// `seconds` of real time pass; false on time-out.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20);
  engine::Engine& engine() { return m_Game.engine(); }
  /// An active object at `path`, else nullptr.
  engine::GameObject* Active(const std::string& path);
  bool MainMenuShown();
  /// The fault the game reported, "" when none.
  std::string Fatal();
  bool Tap(engine::GameObject& object);

  int m_StoreOpened = 0;
  ErrorLog m_Log;
  TempDir m_Server{"boot-server"};
  TestHttpServer m_Http{m_Server.path()};
  HeadlessGame m_Game{"boot", false};
  TempDir m_Copy{"boot-content"};
};

}  // namespace lumatoy::test
