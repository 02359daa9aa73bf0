#pragma once
// A current engine whose packaged content and writable data folders are fresh temporary
// folders, with helpers to place bundles in either, and the content loader's class-wide
// switches put back to their initial values around each test.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "startup/bundle_file.h"
#include "support/error_log.h"
#include "support/headless_game.h"

namespace lumatoy::test {

/// Bundle bytes laid out by hand, not by the encoder: format `version`, the flags byte (the
/// reserved byte of format 1), the stored bytes with their right CRC-32 and, for format 2, the
/// declared raw length. Stands for files an older game wrote, or ones made to test a reader.
std::vector<uint8_t> HandMadeBundle(uint16_t version, uint8_t flags, const std::string& name,
                                    BundleAssetKind kind, const std::vector<uint8_t>& stored,
                                    uint32_t rawLength);
/// A format-1 bundle (from a content update of an earlier game) holding `payload`.
std::vector<uint8_t> FormatOneBundle(const std::string& name, BundleAssetKind kind,
                                     const std::vector<uint8_t>& payload);

class ContentFixture : public ::testing::Test {
 protected:
  ContentFixture();
  ~ContentFixture() override;

  engine::Engine& engine() { return m_Game.engine(); }
  engine::ComponentRegistry& registry() { return m_Game.registry(); }
  const std::string& contentDir() const { return m_Game.contentDir(); }
  const std::string& dataDir() const { return m_Game.dataDir(); }

  /// Writes `bytes` to `root` + "/" + `relative`, creating folders.
  static void WriteFile(const std::string& root, const std::string& relative,
                        const std::vector<uint8_t>& bytes);
  /// A template bundle holding `document` under the asset name `name`.
  static std::vector<uint8_t> TemplateBundle(const std::string& name,
                                             const nlohmann::json& document);
  /// Ends the engine (and the content loader with everything it loaded) before the test ends.
  void EndEngine() { m_Game.EndEngine(); }
  /// The error lines logged since the fixture started.
  const std::vector<std::string>& errors() const { return m_Log.lines; }

 private:
  ErrorLog m_Log;  // before the engine, so it hears the whole run
  HeadlessGame m_Game{"startup"};
};

}  // namespace lumatoy::test
