// A template, as the compact payload of a bundle and as JSON text: loaded and dumped, or refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/object_template.h"
#include "engine/content/template_error.h"
#include "startup/template_payload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  if (auto document = lumatoy::DecodeTemplatePayload(std::vector<uint8_t>(data, data + size), error))
    (void)document->dump();  // a loaded template must always be printable in error messages
  try {
    (void)engine::ObjectTemplate::Parse("fuzz", std::string(reinterpret_cast<const char*>(data), size));
  } catch (const engine::TemplateError&) {
  }
  return 0;
}
