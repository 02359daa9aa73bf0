#include "startup/template_payload.h"

namespace lumatoy {
namespace {

/// Nesting deeper than any template needs. The CBOR reader recurses once per level, so a
/// damaged or hostile bundle of a million nested arrays must be refused before it overflows
/// the stack.
constexpr int kMaxTemplateDepth = 512;

/// Builds the document like nlohmann's own DOM reader, refusing nesting past the limit.
class DepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
  explicit DepthLimitedReader(nlohmann::json& document) : Base(document, false) {}

  bool start_object(std::size_t length) { return Enter() && Base::start_object(length); }
  bool start_array(std::size_t length) { return Enter() && Base::start_array(length); }
  bool end_object() { return Leave() && Base::end_object(); }
  bool end_array() { return Leave() && Base::end_array(); }
  bool tooDeep() const { return m_TooDeep; }

 private:
  bool Enter() {
    m_TooDeep = m_TooDeep || ++m_Depth > kMaxTemplateDepth;
    return !m_TooDeep;
  }
  bool Leave() {
    --m_Depth;
    return true;
  }
  int m_Depth = 0;
  bool m_TooDeep = false;
};

}  // namespace

std::vector<uint8_t> EncodeTemplatePayload(const nlohmann::json& document) {
  return nlohmann::json::to_cbor(document);
}

std::optional<nlohmann::json> DecodeTemplatePayload(const std::vector<uint8_t>& payload,
                                                    std::string& error) {
  nlohmann::json document;
  DepthLimitedReader reader(document);
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(payload, &reader, nlohmann::json::input_format_t::cbor);
  } catch (const nlohmann::json::exception&) {
    parsed = false;  // a length past what a document can hold, say
  }
  if (reader.tooDeep()) {
    error = "template payload nests deeper than " + std::to_string(kMaxTemplateDepth) + " levels";
    return std::nullopt;
  }
  if (!parsed || reader.is_errored()) {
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
