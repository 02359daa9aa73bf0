#pragma once
// Breaking a text into lines: at "\n" always, and, when wrapping, before a word that would
// overflow the width. Chinese and Japanese characters may break anywhere, except that a closing
// mark (，。！？、）」…) never starts a line and an opening mark (（「《) never ends one; a word
// longer than the width breaks between characters.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font_library.h"

namespace engine {

/// Lines of `text`; `maxWidth` <= 0 breaks only at "\n".
std::vector<std::string> BreakLines(FontLibrary& fonts, const std::string& font, int size,
                                    const std::string& text, float maxWidth);
/// Widest line and total height of the lines.
Vec2 MeasureLines(FontLibrary& fonts, const std::string& font, int size,
                  const std::vector<std::string>& lines, float lineSpacing);

}  // namespace engine
