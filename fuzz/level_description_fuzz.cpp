// A level description (main_level_N.level.json): parsed, or a LevelComposeError naming the place.
#include <cstddef>
#include <cstdint>
#include <string>

#include "level/authoring/level_compose_error.h"
#include "level/authoring/level_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    lumatoy::LevelDescription::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                     "main_level_1.level.json");
  } catch (const lumatoy::LevelComposeError&) {
  }
  return 0;
}
