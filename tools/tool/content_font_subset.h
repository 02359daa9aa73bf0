#pragma once
// Cuts a font down to the characters content shows, with HarfBuzz's subsetter: the packaged
// font then carries a few thousand glyphs instead of every glyph of the system font.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace lumatoy::tool {

/// Face `face` of `font` (a font or a collection) with only the glyphs of `codePoints` (and
/// what they need: composites, layout tables). Empty, with `error` set, when it cannot be made.
std::vector<uint8_t> SubsetFont(const std::vector<uint8_t>& font, unsigned face,
                                const std::set<uint32_t>& codePoints, std::string& error);

/// Adds the code points of UTF-8 `text` to `out`; false when it is not valid UTF-8.
bool AddCodePoints(const std::string& text, std::set<uint32_t>& out);

/// Characters kept whatever the texts say: printable ASCII and Latin-1, general punctuation,
/// CJK punctuation and full-width forms (digits, brackets), so numbers, scores and typed
/// answers always draw.
void AddAlwaysKept(std::set<uint32_t>& out);

}  // namespace lumatoy::tool
