#pragma once
// Headless backend: draws nothing, records every call so tests can check what a frame drew
// (order, colours, clips), measures text with fixed metrics (half an em for ASCII, a full em
// otherwise) and knows sprites by their PNG header.

#include <map>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

struct DrawRecord {
  enum class Kind { Triangles, Sprite, Text };
  Kind kind = Kind::Triangles;
  Color color;
  std::string name;   ///< sprite name or the text line
  Rect bounds;        ///< canvas-space bounding box of what was drawn
  bool clipped = false;
  Rect clip;          ///< canvas clip in force (when clipped)
};

class NullFontLibrary final : public FontLibrary {
 public:
  using FontLibrary::RegisterFont;
  bool RegisterFont(const std::string& name, FontBytes bytes) override;
  FontBytes FontData(const std::string& name) const override;
  bool HasFont(const std::string& name) const override { return m_Fonts.count(name) != 0; }
  float MeasureWidth(const std::string& font, int size, std::string_view line) override;
  float LineHeight(const std::string& font, int size) override;

 private:
  std::map<std::string, FontBytes> m_Fonts;
};

class NullSpriteLibrary final : public SpriteLibrary {
 public:
  bool RegisterSprite(const std::string& name, const std::vector<uint8_t>& png) override;
  bool HasSprite(const std::string& name) const override { return m_Sizes.count(name) != 0; }
  Vec2Int SpriteSize(const std::string& name) const override;
  bool SetSpritePixels(const std::string& name, int width, int height,
                       const std::vector<uint8_t>& rgba) override;
  /// How many times pixels were set (tests of pictures made at run time).
  int pixelUpdates() const { return m_PixelUpdates; }

 private:
  std::map<std::string, Vec2Int> m_Sizes;
  int m_PixelUpdates = 0;
};

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int width, int height) : m_Size{width, height} {}

  Vec2Int OutputSize() const override { return m_Size; }
  void SetOutputSize(Vec2Int size) { m_Size = size; }
  void Clear(Color) override { m_Records.clear(); }
  void FillTriangles(const std::vector<Vec2>& points, Color color) override;
  bool DrawSprite(const std::string& name, const Vec2 corners[4], Color tint) override;
  void DrawTextLine(const std::string& font, int size, std::string_view line,
                    const Affine2D& placement, Color color) override;
  void PushClip(Rect canvasRect) override;
  void PopClip() override;
  bool ReadPixels(PixelBuffer& out) override;
  bool SaveScreenshot(const std::string& path) override;
  void Present() override { ++m_Presented; }
  FontLibrary& fonts() override { return m_Fonts; }
  SpriteLibrary& sprites() override { return m_Sprites; }

  const std::vector<DrawRecord>& records() const { return m_Records; }
  size_t clipDepth() const { return m_Clips.size(); }
  int presented() const { return m_Presented; }

 private:
  void Record(DrawRecord::Kind kind, Color color, std::string name, const std::vector<Vec2>& pts);

  Vec2Int m_Size;
  NullFontLibrary m_Fonts;
  NullSpriteLibrary m_Sprites;
  std::vector<DrawRecord> m_Records;
  std::vector<Rect> m_Clips;
  int m_Presented = 0;
};

/// Bounding box of points.
Rect BoundsOf(const std::vector<Vec2>& points);
/// Intersection of two rectangles (empty when they do not overlap).
Rect Intersect(Rect a, Rect b);

}  // namespace engine
