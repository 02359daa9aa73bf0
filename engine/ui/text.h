#pragma once
// A text in its rect: font by name (or the current language's font), size, colour, nine-way
// alignment, wrapping at the rect width, "\n" line breaks, and optional best fit that shrinks
// the size until the text fits. Reports its preferred size to layouts and fitters.

#include <algorithm>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
  LUMATOY_COMPONENT(Text)

 public:
  /// Sizes above this are drawn at it: the font backend renders no larger, and a best fit
  /// searching down from an authored million would stall the frame.
  static constexpr int kLargestSize = 1024;

  Text() { m_RaycastTarget = false; }
  void Reflect(FieldVisitor& v) override;
  void Draw(Renderer& renderer, float groupAlpha, const Placement& at) override;
  Vec2 PreferredSize() override;

  const std::string& text() const { return m_Text; }
  void SetText(std::string t) { m_Text = std::move(t); }
  const std::string& font() const { return m_Font; }
  /// Font name; "" uses the current language's font.
  void SetFont(std::string name) { m_Font = std::move(name); }
  int fontSize() const { return m_FontSize; }
  void SetFontSize(int size) { m_FontSize = std::clamp(size, 1, kLargestSize); }
  TextAnchor alignment() const { return m_Alignment; }
  void SetAlignment(TextAnchor a) { m_Alignment = ClampAnchor(a); }
  bool wrap() const { return m_Wrap; }
  void SetWrap(bool on) { m_Wrap = on; }
  void SetBestFit(bool on, int minSize, int maxSize);
  void SetLineSpacing(float s) { m_LineSpacing = s > 0 ? s : 1; }

  /// The size used to draw now (the font size, or the best-fit size).
  int EffectiveFontSize();
  /// The lines as drawn at the current rect width.
  std::vector<std::string> Lines();

 private:
  /// Lines broken at the rect width for one size, with their widths; measuring is the costly
  /// part of a text, so the last result is kept until text, font, size or width change.
  struct Layout {
    std::string text, font;
    int size = -1;
    float width = -1;
    unsigned generation = ~0u;
    std::vector<std::string> lines;
    std::vector<float> widths;
    float lineHeight = 0;
    Vec2 unwrapped;  ///< size without wrapping at line spacing 1 (the preferred width)
  };
  std::string ResolvedFont();
  const Layout& LayoutAt(int size);
  std::vector<std::string> LinesAt(int size) { return LayoutAt(size).lines; }

  Layout m_Layout;
  struct Fit {
    std::string text, font;
    Vec2 box{-1, -1};
    int minSize = 0, maxSize = 0;
    unsigned generation = ~0u;
    int size = 0;
  } m_Fit;

  std::string m_Text;
  std::string m_Font;
  int m_FontSize = 36;
  TextAnchor m_Alignment = TextAnchor::UpperLeft;
  bool m_Wrap = true;
  bool m_BestFit = false;
  int m_MinSize = 10;
  int m_MaxSize = 60;
  float m_LineSpacing = 1;
};

}  // namespace engine
