#pragma once
// A current headless engine for the interface tests: fresh temporary content and data folders
// holding the three language tables, memory Prefs, a scripted device, tweens, the canvas
// service, the recording null audio backend and every component registered. Helpers place
// template and sound bundles in the content folder. Error log lines are collected.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/null_audio_backend.h"
#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_device.h"
#include "support/error_log.h"
#include "support/headless_game.h"

namespace lumatoy::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture();
  ~UiFixture() override;

  engine::Engine& engine() { return m_Game.engine(); }
  engine::Prefs& prefs() { return m_Game.prefs(); }
  engine::ScriptedDevice& device() { return m_Game.device(); }
  engine::NullAudioBackend& audio();

  /// Writes a text file under the content folder.
  void WriteContent(const std::string& relative, const std::string& text) { m_Game.WriteContent(relative, text); }
  /// The template bundle "DownLoad/AssetBundles/<folder><name>.bytes" holding `document`.
  void WriteTemplate(const std::string& folder, const std::string& name, const nlohmann::json& document);
  /// A sound bundle "DownLoad/AssetBundles/Audio/<name>.bytes" of `seconds` of WAV tone.
  void WriteSound(const std::string& name, float seconds);
  /// Runs `count` frames of `seconds` each (real time).
  void Frames(int count, float seconds = 1.0f / 16) { m_Game.Frames(count, seconds); }

  /// The canvas root "Canvas" with "Panels" (holding a CanvasGroup), as the game scene has it,
  /// carrying UIMgr and UIMgrHot.
  engine::GameObject* BuildCanvas();

  /// Error lines logged so far.
  const std::vector<std::string>& errors() const { return m_Log.lines; }
  bool LoggedError(const std::string& part) const { return m_Log.Contains(part); }

  /// The tables every test starts with: UI texts 1..3 plus those given (record text).
  static std::string UiTable(const std::string& extraRecords = "");

 private:
  ErrorLog m_Log;  // before the engine, so it hears the whole run
  HeadlessGame m_Game{"ui", false};  // the engine starts once the tables are written
};

/// One record of a language table.
std::string Record(int id, const std::string& chinese, const std::string& english, const std::string& oldChinese);

}  // namespace lumatoy::test
