#include "startup/template_payload.h"

#include "startup/bounded_json.h"

namespace lumatoy {

namespace {
// CBOR text strings are not checked for UTF-8 by the reader; a bad one would load and then
// break every later dump of the template (its own error messages included).
bool AllTextIsUtf8(const nlohmann::json& document) {
  try {
    (void)document.dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}
}  // namespace

std::vector<uint8_t> EncodeTemplatePayload(const nlohmann::json& document) {
  return nlohmann::json::to_cbor(document);
}

std::optional<nlohmann::json> DecodeTemplatePayload(const std::vector<uint8_t>& payload,
                                                    std::string& error) {
  BoundedJsonError fault;
  std::optional<nlohmann::json> document = ParseBoundedCbor(payload, fault);
  if (!document) {
    error = fault.tooDeep ? "template payload " + fault.message
                          : "template payload is not valid CBOR";
    return std::nullopt;
  }
  if (!document->is_object()) {
    error = "template payload does not hold an object";
    return std::nullopt;
  }
  if (!AllTextIsUtf8(*document)) {
    error = "template payload holds text that is not UTF-8";
    return std::nullopt;
  }
  return document;
}

}  // namespace lumatoy
