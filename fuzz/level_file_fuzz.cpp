// A level file (Level_N.json): read whole, or refused with a LevelFormatError naming it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/level_config.h"
#include "level/level_format_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    lumatoy::LevelConfig::Parse(std::string(reinterpret_cast<const char*>(data), size), "Level_1.json");
  } catch (const lumatoy::LevelFormatError&) {
  }
  return 0;
}
