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

namespace lumatoy::test {

class ContentFixture : public ::testing::Test {
 protected:
  ContentFixture();
  ~ContentFixture() override;

  engine::Engine& engine() { return *m_Engine; }
  engine::ComponentRegistry& registry() { return *m_Registry; }
  const std::string& contentDir() const { return m_ContentDir; }
  const std::string& dataDir() const { return m_DataDir; }

  /// Writes `bytes` to `root` + "/" + `relative`, creating folders.
  static void WriteFile(const std::string& root, const std::string& relative,
                        const std::vector<uint8_t>& bytes);
  /// A template bundle holding `document` under the asset name `name`.
  static std::vector<uint8_t> TemplateBundle(const std::string& name,
                                             const nlohmann::json& document);
  /// The error lines logged since the fixture started.
  const std::vector<std::string>& errors() const { return m_Errors; }

 private:
  std::string m_Root, m_ContentDir, m_DataDir;
  std::unique_ptr<engine::Engine> m_Engine;
  engine::ComponentRegistry* m_Registry = nullptr;
  std::vector<std::string> m_Errors;
  int m_LogToken = 0;
};

}  // namespace lumatoy::test
