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

namespace lumatoy::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture();
  ~UiFixture() override;

  engine::Engine& engine() { return *m_Engine; }
  engine::Prefs& prefs() { return *m_Prefs; }
  engine::ScriptedDevice& device() { return *m_Device; }
  engine::NullAudioBackend& audio();

  /// Writes a text file under the content folder.
  void WriteContent(const std::string& relative, const std::string& text);
  /// The template bundle "DownLoad/AssetBundles/<folder><name>.bytes" holding `document`.
  void WriteTemplate(const std::string& folder, const std::string& name, const nlohmann::json& document);
  /// A sound bundle "DownLoad/AssetBundles/Audio/<name>.bytes" of `seconds` of WAV tone.
  void WriteSound(const std::string& name, float seconds);
  /// Runs `count` frames of `seconds` each (real time).
  void Frames(int count, float seconds = 1.0f / 16);

  /// The canvas root "Canvas" with "Panels" (holding a CanvasGroup), as the game scene has it,
  /// carrying UIMgr and UIMgrHot.
  engine::GameObject* BuildCanvas();

  /// Error lines logged so far.
  const std::vector<std::string>& errors() const { return m_Errors; }
  bool LoggedError(const std::string& part) const;

  /// The tables every test starts with: UI texts 1..3 plus those given (record text).
  static std::string UiTable(const std::string& extraRecords = "");

 private:
  std::string m_Root, m_ContentDir;
  std::unique_ptr<engine::Engine> m_Engine;
  engine::Prefs* m_Prefs = nullptr;
  engine::ScriptedDevice* m_Device = nullptr;
  std::vector<std::string> m_Errors;
  int m_LogToken = 0;
};

/// One record of a language table.
std::string Record(int id, const std::string& chinese, const std::string& english, const std::string& oldChinese);

}  // namespace lumatoy::test
