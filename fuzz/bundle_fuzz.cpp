// A content bundle file: decoded with its checks, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "startup/bundle_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto asset = lumatoy::DecodeBundle(std::vector<uint8_t>(data, data + size), error);
  if (asset) (void)lumatoy::EncodeBundle(*asset);
  return 0;
}
