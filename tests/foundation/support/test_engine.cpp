/*
 * Sets up a current engine over a fresh temporary directory and tears both down again. The
 * constructor makes the folders first, because the systems it adds are given paths inside them,
 * and the destructor works in the opposite order. In between, a test places files with
 * WriteContent and advances time with Frames.
 */
#include "foundation/support/test_engine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace lumatoy::test {

TestEngine::TestEngine() {
  // mkdtemp replaces the six X's in place, so it needs a mutable buffer, and the string then holds
  // the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "lumatoy-foundation-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Root = pattern;
  m_ContentDir = m_Root + "/content";
  std::filesystem::create_directories(m_ContentDir);
  m_Engine = std::make_unique<engine::Engine>();
  m_Engine->MakeCurrent();
  m_Prefs = &m_Engine->AddSystem<engine::Prefs>("");
  m_Device = &m_Engine->AddSystem<engine::ScriptedDevice>();
  m_Engine->AliasSystem<engine::Device>(*m_Device);
  m_Engine->AddSystem<engine::Paths>(m_ContentDir, m_Root + "/data");
}

TestEngine::~TestEngine() {
  m_Engine.reset();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_Root, ignored);
}

void TestEngine::WriteContent(const std::string& relative, const std::string& text) {
  std::filesystem::path path = std::filesystem::path(m_ContentDir) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void TestEngine::Frames(int count, float seconds) {
  for (int i = 0; i < count; ++i) m_Engine->Frame(seconds);
}

}  // namespace lumatoy::test
