/*
 * Picks the font a text is set in and decodes UTF-8 one code point per call, moving the caller's
 * position past what was consumed.
 */
#include "engine/render/font_library.h"

namespace engine {

void FontLibrary::SetLanguageFont(const std::string& language, const std::string& font) {
  m_LanguageFonts[language] = font;
}

std::string FontLibrary::Resolve(const std::string& requested) const {
  if (!requested.empty() && HasFont(requested)) return requested;
  auto it = m_LanguageFonts.find(m_Language);
  if (it != m_LanguageFonts.end() && HasFont(it->second)) return it->second;
  // Returned without a HasFont check, so the result can be empty or a name that is not registered.
  return m_Default;
}

char32_t NextCodePoint(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(pos);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || pos + extra >= s.size()) {
    // Skipping a single byte resumes decoding at the next one and keeps pos advancing, so a
    // caller's loop ends.
    ++pos;
    return U'\uFFFD';
  }
  // The lead byte keeps 5, 4 or 3 payload bits: for C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29
  // gives U+00E9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(pos + k) & 0xC0) != 0x80) {
      ++pos;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (byte(pos + k) & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

}  // namespace engine
