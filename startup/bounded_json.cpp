/*
 * Reads JSON text or CBOR bytes into a document while counting the containers that are open. Both
 * entry points give the parser a DepthLimitedReader, which passes events on to nlohmann's DOM
 * builder until the depth limit is crossed. Run then folds refusals, parse errors and exceptions
 * into one BoundedJsonError.
 */
#include "startup/bounded_json.h"

namespace lumatoy {
namespace {

/// Builds the document like nlohmann's own DOM reader, refusing nesting past the limit.
class DepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
  // The false keeps the base from throwing on a syntax error; it returns false instead.
  explicit DepthLimitedReader(nlohmann::json& document) : Base(document, false) {}

  // These hide the base's non-virtual methods, so the parser must be given this type and not a
  // Base pointer, or the depth goes unchecked.
  bool start_object(std::size_t length) { return Enter() && Base::start_object(length); }
  bool start_array(std::size_t length) { return Enter() && Base::start_array(length); }
  bool end_object() { return Leave() && Base::end_object(); }
  bool end_array() { return Leave() && Base::end_array(); }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    if (!m_Failed) m_Error = {e.what(), position, false};
    m_Failed = true;
    return Base::parse_error(position, token, e);
  }

  /// Runs `parse` (a sax_parse call) and turns every way it can fail into `error`.
  template <class Parse>
  bool Run(Parse parse, BoundedJsonError& error) {
    bool parsed = false;
    try {
      parsed = parse(this);
    } catch (const nlohmann::json::exception& e) {
      m_Error = {e.what(), 0, false};  // a length past what a document can hold, say
      m_Failed = true;
    }
    // Tested first, because a refusal by Enter stops the parse without a call to parse_error and
    // would otherwise read as a plain parse failure.
    if (m_TooDeep)
      m_Error = {"nests deeper than " + std::to_string(kMaxJsonDepth) + " levels", 0, true};
    else if (!m_Failed && (!parsed || is_errored()))
      m_Error = {"does not parse", 0, false};
    else if (!m_Failed)
      return true;
    error = m_Error;
    return false;
  }

 private:
  bool Enter() {
    // 512 open levels pass and the 513th is refused. Siblings do not add up: [[],[]] reaches only
    // 2.
    m_TooDeep = m_TooDeep || ++m_Depth > kMaxJsonDepth;
    return !m_TooDeep;
  }
  bool Leave() {
    --m_Depth;
    return true;
  }
  int m_Depth = 0;
  bool m_TooDeep = false;
  bool m_Failed = false;
  BoundedJsonError m_Error;
};

}  // namespace

std::optional<nlohmann::json> ParseBoundedJson(const std::string& text, BoundedJsonError& error) {
  nlohmann::json document;
  DepthLimitedReader reader(document);
  if (!reader.Run([&](DepthLimitedReader* r) { return nlohmann::json::sax_parse(text, r); },
                  error))
    return std::nullopt;
  // The text null is valid and gives an optional holding a null document, not nullopt.
  return document;
}

std::optional<nlohmann::json> ParseBoundedCbor(const std::vector<uint8_t>& bytes,
                                               BoundedJsonError& error) {
  nlohmann::json document;
  DepthLimitedReader reader(document);
  auto parse = [&](DepthLimitedReader* r) {
    return nlohmann::json::sax_parse(bytes, r, nlohmann::json::input_format_t::cbor);
  };
  if (!reader.Run(parse, error)) return std::nullopt;
  return document;
}

}  // namespace lumatoy
