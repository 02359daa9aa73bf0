#pragma once
// Runs a command over a temporary folder. Header-only: the test program compiles only the
// support files at its top level.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/temp_dir.h"

namespace lumatoy::test {

/// Runs `command` with `input` on its stdin; returns its stdout, or throws when it fails.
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
