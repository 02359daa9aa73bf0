/*
 * Lays out a string inside its rect and draws it line by line. Draw, PreferredSize and Lines first
 * settle the size through EffectiveFontSize, then fetch the measured lines from LayoutAt. LayoutAt
 * keeps a single result, so asking for another size overwrites what an earlier returned reference
 * shows.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("text", m_Text);
  v.Field("font", m_Font);
  v.Field("fontSize", m_FontSize);
  v.Field("alignment", m_Alignment);
  v.Field("wrap", m_Wrap);
  v.Field("bestFit", m_BestFit);
  v.Field("minSize", m_MinSize);
  v.Field("maxSize", m_MaxSize);
  v.Field("lineSpacing", m_LineSpacing);
  // Authored values outside their ranges fall back to sane ones instead of breaking layout.
  m_FontSize = std::clamp(m_FontSize, 1, kLargestSize);
  m_MinSize = std::clamp(m_MinSize, 1, kLargestSize);
  // Needs the minimum clamped first, since std::clamp requires low <= high; an authored 40 to 20
  // becomes 40 to 40.
  m_MaxSize = std::clamp(m_MaxSize, m_MinSize, kLargestSize);
  m_Alignment = ClampAnchor(m_Alignment);
  // The negated test also catches NaN, which `<= 0` would let through.
  if (!(m_LineSpacing > 0)) m_LineSpacing = 1;
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
  m_BestFit = on;
  m_MinSize = std::clamp(minSize, 1, kLargestSize);
  m_MaxSize = std::clamp(maxSize, m_MinSize, kLargestSize);
}

std::string Text::ResolvedFont() { return UiSystem::FontsOf(engine()).Resolve(m_Font); }

const Text::Layout& Text::LayoutAt(int size) {
  FontLibrary& fonts = UiSystem::FontsOf(engine());
  std::string font = ResolvedFont();
  float width = m_Wrap ? gameObject().transform().size().x : 0;
  if (width <= 0) width = 0;  // no width yet: no wrapping
  Layout& l = m_Layout;
  // The font library's generation is part of the key, so measurements from an earlier generation
  // are not reused.
  if (l.size == size && l.width == width && l.generation == fonts.generation() &&
      l.text == m_Text && l.font == font)
    return l;
  l = {m_Text, font, size, width, fonts.generation(), {}, {}, fonts.LineHeight(font, size), {}};
  l.lines = BreakLines(fonts, font, size, m_Text, width);
  for (auto& line : l.lines) l.widths.push_back(fonts.MeasureWidth(font, size, line));
  // Measured at spacing 1, so callers apply m_LineSpacing themselves and changing it needs no new
  // layout.
  l.unwrapped = MeasureLines(fonts, font, size, BreakLines(fonts, font, size, m_Text, 0), 1);
  return l;
}

int Text::EffectiveFontSize() {
  if (!m_BestFit) return m_FontSize;
  Vec2 box = gameObject().transform().size();
  FontLibrary& fonts = UiSystem::FontsOf(engine());
  std::string font = ResolvedFont();
  if (m_Fit.box == box && m_Fit.minSize == m_MinSize && m_Fit.maxSize == m_MaxSize &&
      m_Fit.generation == fonts.generation() && m_Fit.text == m_Text && m_Fit.font == font)
    return m_Fit.size;
  // Largest size whose lines fit the rect; the smallest allowed size when none does.
  int fit = m_MinSize;
  // Stops above m_MinSize because that size is the fallback whether or not it fits. Each step
  // replaces the cached layout; on success the cache already holds the chosen size for the
  // caller's next LayoutAt.
  for (int size = m_MaxSize; size > m_MinSize; --size) {
    const Layout& l = LayoutAt(size);
    float widest = l.widths.empty() ? 0 : *std::max_element(l.widths.begin(), l.widths.end());
    // Half a unit of slack absorbs rounding: three lines of 33.4 still fit a height of 100.
    if (widest <= box.x + 0.5f && l.lineHeight * m_LineSpacing * l.lines.size() <= box.y + 0.5f) {
      fit = size;
      break;
    }
  }
  m_Fit = {m_Text, font, box, m_MinSize, m_MaxSize, fonts.generation(), fit};
  return fit;
}

std::vector<std::string> Text::Lines() { return LinesAt(EffectiveFontSize()); }

Vec2 Text::PreferredSize() {
  const Layout& l = LayoutAt(EffectiveFontSize());
  float height = l.lineHeight * m_LineSpacing * l.lines.size();
  // The width ignores wrapping, so it does not depend on the rect's current width; the wrapped
  // height does.
  return {l.unwrapped.x, m_Wrap ? height : l.unwrapped.y * m_LineSpacing};
}

void Text::Draw(Renderer& renderer, float groupAlpha, const Placement& at) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0 || m_Text.empty()) return;
  const Layout& l = LayoutAt(EffectiveFontSize());
  const Rect& r = at.rect;
  float lineHeight = l.lineHeight * m_LineSpacing;
  float blockHeight = lineHeight * l.lines.size();
  // Y grows upward. With r.y 0, height 100 and a 40-high block, middle alignment gives 100 - 60 *
  // 0.5 = 70, so the block spans 70 down to 30.
  float top = r.y + r.height - (r.height - blockHeight) * AnchorFromTop(m_Alignment);
  const Affine2D& world = at.world;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    if (l.lines[i].empty()) continue;
    float x = r.x + (r.width - l.widths[i]) * AnchorX(m_Alignment);
    // The line offset is applied in local space before the world matrix, so lines rotate and scale
    // with the object.
    Affine2D at = world * Affine2D{1, 0, 0, 1, x, top - lineHeight * i};
    renderer.DrawTextLine(l.font, l.size, l.lines[i], at, c);
  }
}

}  // namespace engine
