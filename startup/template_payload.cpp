#include "startup/template_payload.h"

#include "startup/bounded_json.h"

namespace lumatoy {

namespace {
// Well-formed UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p++;
    if (c < 0x80) continue;
    int more = 0;
    unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
    if (c >= 0xc2 && c <= 0xdf) {
      more = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2;
      if (c == 0xe0) low = 0xa0;
      if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3;
      if (c == 0xf0) low = 0x90;
      if (c == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    if (end - p < more || *p < low || *p > high) return false;
    ++p;
    for (int i = 1; i < more; ++i, ++p)
      if ((*p & 0xc0) != 0x80) return false;
  }
  return true;
}

// CBOR text strings are not checked for UTF-8 by the reader; a bad one would load and then
// break every later dump of the template (its own error messages included). Iterative, and
// without writing the document out, as a check of every string once.
bool AllTextIsUtf8(const nlohmann::json& document) {
  std::vector<const nlohmann::json*> pending{&document};
  while (!pending.empty()) {
    const nlohmann::json& value = *pending.back();
    pending.pop_back();
    if (value.is_string()) {
      if (!IsUtf8(value.get_ref<const std::string&>())) return false;
    } else if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!IsUtf8(it.key())) return false;
        pending.push_back(&it.value());
      }
    } else if (value.is_array()) {
      for (const auto& item : value) pending.push_back(&item);
    }
  }
  return true;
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
    error =
        fault.tooDeep ? "template payload " + fault.message : "template payload is not valid CBOR";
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
