#pragma once
// A fresh folder per test, removed afterwards, so tests can run in parallel. Header-only: the
// test program compiles only the support files at its top level.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace lumatoy::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_Path; }
  std::string File(const std::string& name) const { return m_Path + "/" + name; }

 private:
  std::string m_Path;
};

/// Runs `command` with `input` on its stdin; returns its stdout, or throws when it fails.
inline std::string RunWithInput(const std::string& command, const std::string& input, const TempDir& dir);

inline TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumatoy-util-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Path = pattern;
}

inline TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(m_Path, ignored);
}

inline std::string RunWithInput(const std::string& command, const std::string& input, const TempDir& dir) {
  std::string in = dir.File("stdin.bin"), out = dir.File("stdout.bin");
  std::ofstream(in, std::ios::binary) << input;
  std::string line = command + " < '" + in + "' > '" + out + "'";
  if (std::system(line.c_str()) != 0) throw std::runtime_error("command failed: " + command);
  std::ifstream result(out, std::ios::binary);
  std::ostringstream text;
  text << result.rdbuf();
  return text.str();
}

}  // namespace lumatoy::test
