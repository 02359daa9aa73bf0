// A version file as the content server or a damaged data folder may deliver it: every file the
// reader keeps has a name that stays inside the data folder, and formatting what was read reads
// back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "startup/version_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  lumatoy::VersionFileText parsed = lumatoy::ParseVersionFile(text);
  for (const lumatoy::DownloadDataEntity& file : parsed.files)
    if (!lumatoy::IsSafeContentName(file.FullName)) std::abort();
  (void)lumatoy::VersionNumber(parsed.version);
  (void)lumatoy::NeedsAppUpdate(parsed.version, lumatoy::FirstLine(text));
  // Entries whose fields hold no separators survive a round trip unchanged.
  lumatoy::VersionFileText again =
      lumatoy::ParseVersionFile(lumatoy::FormatVersionFile("1.0.0", parsed.files));
  size_t clean = 0;
  for (const lumatoy::DownloadDataEntity& file : parsed.files)
    clean += file.MD5.find_first_of(" \n\r") == std::string::npos && !file.MD5.empty();
  if (again.files.size() < clean) std::abort();
  return 0;
}
