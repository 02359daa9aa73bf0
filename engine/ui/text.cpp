#include "engine/ui/text.h"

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
  m_FontSize = std::max(1, m_FontSize);
  m_MinSize = std::max(1, m_MinSize);
  m_MaxSize = std::max(m_MinSize, m_MaxSize);
  m_Alignment = ClampAnchor(m_Alignment);
  if (!(m_LineSpacing > 0)) m_LineSpacing = 1;
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
  m_BestFit = on;
  m_MinSize = std::max(1, minSize);
  m_MaxSize = std::max(m_MinSize, maxSize);
}

std::string Text::ResolvedFont() { return UiSystem::FontsOf(engine()).Resolve(m_Font); }

std::vector<std::string> Text::LinesAt(int size) {
  float width = m_Wrap ? gameObject().transform().size().x : 0;
  return BreakLines(UiSystem::FontsOf(engine()), ResolvedFont(), size, m_Text,
                    width > 0 ? width : 0);  // no width yet: no wrapping
}

int Text::EffectiveFontSize() {
  if (!m_BestFit) return m_FontSize;
  Vec2 box = gameObject().transform().size();
  FontLibrary& fonts = UiSystem::FontsOf(engine());
  std::string font = ResolvedFont();
  // Largest size whose lines fit the rect; the smallest allowed size when none does.
  for (int size = m_MaxSize; size > m_MinSize; --size) {
    Vec2 need = MeasureLines(fonts, font, size, LinesAt(size), m_LineSpacing);
    if (need.x <= box.x + 0.5f && need.y <= box.y + 0.5f) return size;
  }
  return m_MinSize;
}

std::vector<std::string> Text::Lines() { return LinesAt(EffectiveFontSize()); }

Vec2 Text::PreferredSize() {
  FontLibrary& fonts = UiSystem::FontsOf(engine());
  std::string font = ResolvedFont();
  int size = EffectiveFontSize();
  Vec2 unwrapped = MeasureLines(fonts, font, size, BreakLines(fonts, font, size, m_Text, 0),
                                m_LineSpacing);
  Vec2 wrapped = MeasureLines(fonts, font, size, LinesAt(size), m_LineSpacing);
  return {unwrapped.x, m_Wrap ? wrapped.y : unwrapped.y};
}

void Text::Draw(Renderer& renderer, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0 || m_Text.empty()) return;
  FontLibrary& fonts = UiSystem::FontsOf(engine());
  std::string font = ResolvedFont();
  int size = EffectiveFontSize();
  std::vector<std::string> lines = LinesAt(size);
  Rect r = gameObject().transform().rect();
  float lineHeight = fonts.LineHeight(font, size) * m_LineSpacing;
  float blockHeight = lineHeight * lines.size();
  float top = r.y + r.height - (r.height - blockHeight) * AnchorFromTop(m_Alignment);
  Affine2D world = gameObject().transform().LocalToWorldMatrix();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    float w = fonts.MeasureWidth(font, size, lines[i]);
    float x = r.x + (r.width - w) * AnchorX(m_Alignment);
    Affine2D at = world * Affine2D{1, 0, 0, 1, x, top - lineHeight * i};
    renderer.DrawTextLine(font, size, lines[i], at, c);
  }
}

}  // namespace engine
