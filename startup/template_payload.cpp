#include "startup/template_payload.h"

namespace lumatoy {

std::vector<uint8_t> EncodeTemplatePayload(const nlohmann::json& document) {
  return nlohmann::json::to_cbor(document);
}

std::optional<nlohmann::json> DecodeTemplatePayload(const std::vector<uint8_t>& payload,
                                                    std::string& error) {
  // allow_exceptions = false: a damaged payload yields a discarded value instead of throwing.
  nlohmann::json document = nlohmann::json::from_cbor(payload, true, false);
  if (document.is_discarded()) {
    error = "template payload is not valid CBOR";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = "template payload does not hold an object";
    return std::nullopt;
  }
  return document;
}

}  // namespace lumatoy
