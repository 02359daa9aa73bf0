/*
 * Stands in for a real backend by turning draw calls into records of kind, colour, bounds and
 * clip. Shapes, sprites and text lines all end in Record, which reads the top of the clip stack,
 * so a clip must be pushed before the drawing it limits. Text bounds come from the font library's
 * fixed metrics, while the sprite library keeps sizes and no pixels.
 */
#include "engine/render/null_renderer.h"

#include "engine/core/log.h"

namespace engine {

Rect BoundsOf(const std::vector<Vec2>& points) {
  // Without this, points[0] below would read from an empty vector; no points give a zero rect.
  if (points.empty()) return {};
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that merely share an edge count as empty too. Otherwise {0,0,10,10} and {6,4,10,10}
  // give {6,4,4,6}.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

static bool LooksLikeFont(const std::vector<uint8_t>& b) {
  if (b.size() < 12) return false;
  // The first four bytes are read big-endian, whatever the byte order of the machine, and compared
  // with the known font tags; nothing after them is parsed.
  uint32_t tag = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
  return tag == 0x00010000 || tag == 0x4F54544F /*OTTO*/ || tag == 0x74746366 /*ttcf*/ ||
         tag == 0x74727565 /*true*/;
}

bool NullFontLibrary::RegisterFont(const std::string& name, FontBytes bytes) {
  if (!bytes || !LooksLikeFont(*bytes)) {
    Log::Error("font '" + name + "': not a TrueType/OpenType font");
    return false;
  }
  m_Fonts[name] = std::move(bytes);
  // Bumps the generation so that cached measurements are dropped. A rejected font returns earlier
  // and leaves both the map and the generation alone.
  FontsChanged();
  return true;
}

FontBytes NullFontLibrary::FontData(const std::string& name) const {
  auto it = m_Fonts.find(name);
  return it == m_Fonts.end() ? nullptr : it->second;
}

// At size 20, "A" adds 10 and "é" adds 20, so "Aé" is 30 wide. NextCodePoint moves pos, and each
// malformed byte it skips counts as a full em, since U+FFFD is not ASCII.
float NullFontLibrary::MeasureWidth(const std::string&, int size, std::string_view line) {
  float width = 0;
  for (size_t pos = 0; pos < line.size();)
    width += NextCodePoint(line, pos) < 0x80 ? size * 0.5f : static_cast<float>(size);
  return width;
}

float NullFontLibrary::LineHeight(const std::string&, int size) { return size * 1.25f; }

bool NullSpriteLibrary::RegisterSprite(const std::string& name, const std::vector<uint8_t>& png) {
  Vec2Int size;
  if (!ReadPngSize(png, size)) {
    Log::Error("sprite '" + name + "': not a PNG image");
    return false;
  }
  m_Sizes[name] = size;
  return true;
}

Vec2Int NullSpriteLibrary::SpriteSize(const std::string& name) const {
  auto it = m_Sizes.find(name);
  return it == m_Sizes.end() ? Vec2Int{} : it->second;
}

void NullRenderer::Record(DrawRecord::Kind kind, Color color, std::string name,
                          const std::vector<Vec2>& pts) {
  DrawRecord r{kind, color, std::move(name), BoundsOf(pts), !m_Clips.empty(), {}};
  if (r.clipped) r.clip = m_Clips.back();
  m_Records.push_back(std::move(r));
}

void NullRenderer::FillTriangles(const std::vector<Vec2>& points, Color color) {
  // The inherited FillQuad and FillUprightRect also arrive here, as six points, and so are
  // recorded as Triangles.
  if (points.size() >= 3) Record(DrawRecord::Kind::Triangles, color, {}, points);
}

bool NullRenderer::DrawSprite(const std::string& name, const Vec2 c[4], Color tint) {
  if (!m_Sprites.HasSprite(name)) return false;
  Record(DrawRecord::Kind::Sprite, tint, name, {c[0], c[1], c[2], c[3]});
  return true;
}

void NullRenderer::DrawTextLine(const std::string& font, int size, std::string_view line,
                                const Affine2D& at, Color color) {
  float w = m_Fonts.MeasureWidth(font, size, line), h = m_Fonts.LineHeight(font, size);
  // The box hangs below the placement's origin, hence -h. All four corners are transformed, so a
  // rotated line records the upright box around it.
  Record(DrawRecord::Kind::Text, color, std::string(line),
         {at.Apply({0, 0}), at.Apply({w, 0}), at.Apply({w, -h}), at.Apply({0, -h})});
}

void NullRenderer::PushClip(Rect r) {
  // Each entry is already cut to the ones below it, so the top alone is the clip in force and a
  // pop restores the outer one.
  m_Clips.push_back(m_Clips.empty() ? r : Intersect(m_Clips.back(), r));
}

void NullRenderer::PopClip() {
  if (!m_Clips.empty()) m_Clips.pop_back();
}

bool NullRenderer::ReadPixels(PixelBuffer&) {
  Log::Error("the headless renderer has no pixels to read");
  return false;
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
  Log::Error("screenshot '" + path + "': the headless renderer has no pixels");
  return false;
}

bool NullSpriteLibrary::SetSpritePixels(const std::string& name, int width, int height,
                                        const std::vector<uint8_t>& rgba) {
  // The cast makes the product size_t, so large dimensions do not overflow int; a 2 x 3 picture
  // needs exactly 24 bytes. The name need not be registered beforehand.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
  m_Sizes[name] = {width, height};
  ++m_PixelUpdates;
  return true;
}

}  // namespace engine
