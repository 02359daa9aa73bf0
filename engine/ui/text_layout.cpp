#include "engine/ui/text_layout.h"

#include <string_view>
#include <utility>

namespace engine {
namespace {

bool IsWide(char32_t cp) { return cp >= 0x2E80; }

bool IsIn(char32_t cp, std::u32string_view marks) { return marks.find(cp) != std::u32string_view::npos; }

/// Marks that may not begin a line (Chinese and Japanese line-breaking rules).
bool IsClosingMark(char32_t cp) { return IsIn(cp, U"，。、；：？！）」』】〕〉》”’…—·％,.;:?!)]}%"); }
/// Marks that may not end a line.
bool IsOpeningMark(char32_t cp) { return IsIn(cp, U"（「『【〔〈《“‘"); }

/// Splits one paragraph into break units: words with their trailing spaces, and single wide
/// characters. A closing mark sticks to what comes before it and an opening mark to what comes
/// after it, so neither is ever left alone at the start or the end of a line.
std::vector<std::string> Units(const std::string& para) {
  std::vector<std::string> units;
  std::string cur, opener;  // `opener`: opening marks waiting for what they open
  auto push = [&](std::string unit) {
    units.push_back(opener + unit);
    opener.clear();
  };
  for (size_t pos = 0; pos < para.size();) {
    size_t start = pos;
    char32_t cp = NextCodePoint(para, pos);
    std::string ch = para.substr(start, pos - start);
    if (IsClosingMark(cp) && cur.empty() && opener.empty() && !units.empty()) {
      units.back() += ch;
    } else if (IsOpeningMark(cp)) {
      if (!cur.empty()) push(std::exchange(cur, {}));
      opener += ch;
    } else if (IsWide(cp) && !IsClosingMark(cp)) {
      if (!cur.empty()) push(std::exchange(cur, {}));
      push(ch);
    } else if (cp == U' ') {
      cur += ch;
      push(std::exchange(cur, {}));
    } else {
      cur += ch;
    }
  }
  if (!cur.empty() || !opener.empty()) push(cur);
  return units;
}

std::string TrimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void WrapParagraph(FontLibrary& fonts, const std::string& font, int size,
                   const std::string& para, float maxWidth, std::vector<std::string>& out) {
  std::string line;
  for (const std::string& unit : Units(para)) {
    std::string candidate = line + unit;
    if (line.empty() || fonts.MeasureWidth(font, size, TrimEnd(candidate)) <= maxWidth) {
      line = std::move(candidate);
    } else {
      out.push_back(TrimEnd(line));
      line = unit;
    }
    // A unit wider than the line on its own breaks between characters.
    while (fonts.MeasureWidth(font, size, TrimEnd(line)) > maxWidth) {
      size_t pos = 0, fit = 0;
      while (pos < line.size()) {
        size_t next = pos;
        NextCodePoint(line, next);
        if (fit > 0 && fonts.MeasureWidth(font, size, line.substr(0, next)) > maxWidth) break;
        fit = pos = next;
      }
      if (fit >= line.size()) break;
      out.push_back(line.substr(0, fit));
      line = line.substr(fit);
    }
  }
  out.push_back(TrimEnd(line));
}

}  // namespace

std::vector<std::string> BreakLines(FontLibrary& fonts, const std::string& font, int size,
                                    const std::string& text, float maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (maxWidth > 0)
      WrapParagraph(fonts, font, size, para, maxWidth, lines);
    else
      lines.push_back(para);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

Vec2 MeasureLines(FontLibrary& fonts, const std::string& font, int size,
                  const std::vector<std::string>& lines, float lineSpacing) {
  float width = 0;
  for (auto& l : lines) width = std::max(width, fonts.MeasureWidth(font, size, l));
  float height = lines.empty() ? 0 : fonts.LineHeight(font, size) * lineSpacing * lines.size();
  return {width, height};
}

}  // namespace engine
