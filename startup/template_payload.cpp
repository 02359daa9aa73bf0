#include "startup/template_payload.h"

#include "startup/bounded_json.h"

namespace lumatoy {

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
  return document;
}

}  // namespace lumatoy
