#pragma once
// A headless engine for the platform layer: memory prefs, paths over temporary folders, a
// scripted device and ad network, the canvas service and the components the layer's
// templates name. Info lines of the log are collected too.

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/scripted_device.h"
#include "support/error_log.h"
#include "support/headless_game.h"
#include "support/scripted_ad_network.h"

namespace lumatoy::test {

class SdkFixture : public ::testing::Test {
 protected:
  SdkFixture();
  ~SdkFixture() override;

  engine::Engine& engine() { return m_Game.engine(); }
  void Frames(int count, float seconds = 1.0f / 60) { m_Game.Frames(count, seconds); }
  void WriteContent(const std::string& relative, const std::string& text) {
    m_Game.WriteContent(relative, text);
  }
  void WriteTemplate(const std::string& folder, const std::string& name,
                     const nlohmann::json& document);
  /// Whether an info line containing `part` was logged.
  bool Logged(const std::string& part) const;
  /// Lines logged (any level) containing `part`.
  int CountLogged(const std::string& part) const;

  ScriptedAdNetwork* network = nullptr;
  HeadlessGame m_Game{"sdk", false};

 private:
  ErrorLog m_Errors;
  mutable std::mutex m_LinesLock;  // lines may come from service threads
  std::vector<std::string> m_Lines;
  int m_Token = 0;
};

}  // namespace lumatoy::test
