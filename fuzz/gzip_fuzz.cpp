// Compressed bytes from outside (frames, downloads): decompressed within the limit or refused.
#include <cstddef>
#include <cstdint>

#include "foundation/util/gzip_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    lumatoy::GZipHelper::Decompress({data, size});
  } catch (const lumatoy::GZipError&) {
  }
  return 0;
}
