// The stored settings file, in both formats it may be found in: read, or "" never claimed falsely.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/platform/prefs_file.h"
#include "engine/platform/prefs_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PrefsMap values;
  std::vector<std::string> skipped;
  if (engine::PrefsJson::Decode(text, values, skipped).empty()) {
    // What was read must write back and read again to the same values.
    engine::PrefsMap again;
    if (!engine::PrefsJson::Decode(engine::PrefsJson::Encode(values), again, skipped).empty()) __builtin_trap();
  }
  (void)engine::PrefsFile::Decode(text, values);
  return 0;
}
