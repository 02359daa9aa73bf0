#pragma once
// The compact binary form of an object template inside a bundle: the template's JSON document
// as CBOR. Objects keep their keys sorted, so the same template always gives the same bytes.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lumatoy {

/// The CBOR bytes of a template document.
std::vector<uint8_t> EncodeTemplatePayload(const nlohmann::json& document);

/// The document back from CBOR; nothing, with `error` set, when the bytes are not CBOR or do
/// not hold a JSON object.
std::optional<nlohmann::json> DecodeTemplatePayload(const std::vector<uint8_t>& payload,
                                                    std::string& error);

}  // namespace lumatoy
