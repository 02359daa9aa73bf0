/*
 * Turns a raw request target into a decoded path and a map of query values, and reads single
 * values from it. ParseTarget splits first and decodes afterwards, so an escaped "&" or "=" stays
 * part of its value. One malformed piece fails the whole target, and `out` is assigned only on
 * success. Routes then fetch values with Param and convert numbers with ParseInteger.
 */
#include "tools/devserver/http_types.h"

#include <charconv>

namespace lumatoy::devserver {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Undoes percent escapes (and "+" for a blank in query values).
bool Unescape(const std::string& text, bool plusIsBlank, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Two characters must follow the "%": "%4" fails here, while "%41" gives 4 * 16 + 1 = 65,
      // the letter A.
      if (i + 2 >= text.size()) return false;
      int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      c = char(high * 16 + low);
      i += 2;
    } else if (c == '+' && plusIsBlank) {
      c = ' ';
    }
    // Checked after decoding, so it catches "%00" as well as a raw NUL.
    if (c == '\0') return false;
    out.push_back(c);
  }
  return true;
}

}  // namespace

bool ParseTarget(const std::string& target, Target& out) {
  Target parsed;
  size_t question = target.find('?');
  if (!Unescape(target.substr(0, question), false, parsed.path)) return false;
  if (question != std::string::npos) {
    std::string query = target.substr(question + 1);
    size_t start = 0;
    // Empty pieces, as in "a=1&&b=2" or after a trailing "&", are skipped. At the last piece `end`
    // is query.size(), so `start` passes it and the loop ends.
    while (start <= query.size()) {
      size_t end = query.find('&', start);
      if (end == std::string::npos) end = query.size();
      std::string pair = query.substr(start, end - start);
      if (!pair.empty()) {
        size_t equals = pair.find('=');
        std::string key, value;
        if (!Unescape(pair.substr(0, equals), true, key)) return false;
        // Only the first "=" splits: "a=b=c" gives the value "b=c", and a name without "=" gets an
        // empty value.
        if (equals != std::string::npos && !Unescape(pair.substr(equals + 1), true, value))
          return false;
        if (!parsed.params.emplace(key, value).second) return false;  // one value per name
      }
      start = end + 1;
    }
  }
  out = std::move(parsed);
  return true;
}

// The pointer leads into the target's own map, so it must not outlive the target.
const std::string* Param(const Target& target, const std::string& key) {
  auto it = target.params.find(key);
  return it == target.params.end() ? nullptr : &it->second;
}

bool ParseInteger(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  // Blanks, a leading "+" and overflow fail; a leading "-" is accepted. "12x" writes 12 to `out`
  // and still returns false, so callers must test the result.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace lumatoy::devserver
