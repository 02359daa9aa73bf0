/*
 * Checks the parts of rendering that need no window: shape outlines and their triangles, UTF-8
 * decoding, PNG header parsing, the null renderer's asset checks and clip stack, and the choice of
 * a font. Most tests walk a table of cases and stream the case's name or input into the failure
 * message. Drawing is judged by the records the null renderer keeps, not by pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/shape_geometry.h"

using namespace engine;

namespace {

// The margin of 1e-3 absorbs float rounding, so a point computed to lie on an edge still counts as
// inside.
bool Inside(Rect r, Vec2 p) {
  return p.x >= r.x - 1e-3f && p.x <= r.x + r.width + 1e-3f && p.y >= r.y - 1e-3f &&
         p.y <= r.y + r.height + 1e-3f;
}

}  // namespace

TEST(ShapeGeometry, OutlinesStayInsideTheirRectAndReachItsEdges) {
  // The rect spans x 10 to 210 and y 20 to 120. Half its shorter side is 50, so the radius of 1000
  // below cannot fit and that outline must still keep to the rect.
  Rect r{10, 20, 200, 100};
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
  } cases[] = {
      {"rounded", shapes::RoundedRectOutline(r, 30)},
      {"huge radius", shapes::RoundedRectOutline(r, 1000)},
      {"ellipse", shapes::EllipseOutline(r)},
      {"capsule", shapes::CapsuleOutline(r)},
      {"triangle", shapes::TriangleOutline(r)},
  };
  for (auto& c : cases) {
    // Fewer than three points enclose no area, and the checks below would say nothing useful about
    // them.
    ASSERT_GE(c.outline.size(), 3u) << c.name;
    Rect b = BoundsOf(c.outline);
    for (Vec2 p : c.outline) EXPECT_TRUE(Inside(r, p)) << c.name;
    // Inside alone would accept a shape that is far too small, so the bounds must match the rect
    // too. The tolerance of 1 allows for curves built from straight pieces.
    EXPECT_NEAR(b.width, r.width, 1.0f) << c.name;
    EXPECT_NEAR(b.height, r.height, 1.0f) << c.name;
  }
}

TEST(ShapeGeometry, FanAndPolylineTriangleCounts) {
  // Two points span no triangle. Four points fan into two triangles of three vertices each, hence
  // the 6 below.
  EXPECT_TRUE(shapes::FanTriangles({{0, 0}, {1, 0}}).empty());
  EXPECT_EQ(shapes::FanTriangles({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).size(), 6u);
  EXPECT_TRUE(shapes::PolylineTriangles({{0, 0}}, 4, false).empty());
  EXPECT_TRUE(shapes::PolylineTriangles({{0, 0}, {10, 0}}, 0, false).empty());
  // A straight segment's band spans the width across and the length plus round caps along.
  Rect b = BoundsOf(shapes::PolylineTriangles({{0, 0}, {100, 0}}, 10, false));
  // Half the width, 5, lies on each side of the segment, which makes 10 across. The caps add 5 at
  // each end: 5 + 100 + 5 = 110.
  EXPECT_NEAR(b.height, 10, 0.01f);
  EXPECT_NEAR(b.width, 110, 0.01f);
  // Repeated points make no degenerate segments (no NaN).
  for (Vec2 p : shapes::PolylineTriangles({{5, 5}, {5, 5}, {9, 5}}, 2, true))
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Utf8, NextCodePointDecodesAndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"Ab", {U'A', U'b'}},
      {"\xC3\xA9", {U'\u00E9'}},
      {"关卡", {U'\u5173', U'\u5361'}},
      {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
      {"\xE5\x85", {U'\uFFFD', U'\uFFFD'}},         // truncated
      {"\xE5" "A" "\x85", {U'\uFFFD', U'A', U'\uFFFD'}},  // bad continuation
  };
  for (auto& c : cases) {
    std::vector<char32_t> got;
    // NextCodePoint moves pos itself, so the loop has no increment. It has to advance even on a
    // broken byte, or this loop would not end; the truncated case expects one U+FFFD for each of
    // its two bytes.
    for (size_t pos = 0; pos < c.text.size();) got.push_back(NextCodePoint(c.text, pos));
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(PngHeader, SizeIsReadOnlyFromWellFormedHeaders) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                              'I', 'H', 'D', 'R', 0, 0, 1, 0, 0, 0, 0, 40};
  Vec2Int size;
  // The width and height are big-endian: 0, 0, 1, 0 is 256 and 0, 0, 0, 40 is 40.
  ASSERT_TRUE(ReadPngSize(png, size));
  EXPECT_EQ(size, (Vec2Int{256, 40}));
  auto broken = png;
  broken[1] = 'X';
  EXPECT_FALSE(ReadPngSize(broken, size));
  // Twenty bytes end right after the width, so the height is cut off.
  EXPECT_FALSE(ReadPngSize({png.begin(), png.begin() + 20}, size));
  auto zero = png;
  // Byte 23 is the lowest byte of the height, so this turns 40 into 0 while the rest of the header
  // stays valid.
  zero[23] = 0;
  EXPECT_FALSE(ReadPngSize(zero, size));
}

TEST(NullRenderer, RejectsBadAssetsWithAnErrorLine) {
  NullRenderer r(100, 100);
  int errors = 0;
  // The listener holds a reference to the local counter, so it has to be removed before the test
  // returns.
  int token = Log::AddListener([&](LogLevel l, const std::string&) { errors += l == LogLevel::Error; });
  EXPECT_FALSE(r.fonts().RegisterFont("f", {1, 2, 3}));
  EXPECT_FALSE(r.sprites().RegisterSprite("s", {'n', 'o', 'p', 'e'}));
  Log::RemoveListener(token);
  // One error line for each refused asset, neither silence nor repeats.
  EXPECT_EQ(errors, 2);
  EXPECT_FALSE(r.fonts().HasFont("f"));
  Vec2 quad[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_FALSE(r.DrawSprite("s", quad, Color::White()));
}

TEST(NullRenderer, ClipsNestAsIntersections) {
  NullRenderer r(100, 100);
  r.PushClip({0, 0, 50, 50});
  // This rect reaches 125 on both axes, but the outer clip ends at 50. What they share runs from
  // 25 to 50, the 25 by 25 rect expected below.
  r.PushClip({25, 25, 100, 100});
  r.FillQuad(std::array<Vec2, 4>{Vec2{0, 0}, {0, 1}, {1, 1}, {1, 0}}.data(), Color::White());
  r.PopClip();
  r.PopClip();
  r.PopClip();  // one too many is harmless
  // The record keeps the clip that was in force when the quad was drawn, so it can be checked
  // after the stack is empty again.
  ASSERT_EQ(r.records().size(), 1u);
  EXPECT_TRUE(r.records()[0].clipped);
  EXPECT_EQ(r.records()[0].clip, (Rect{25, 25, 25, 25}));
  EXPECT_EQ(r.clipDepth(), 0u);
}

TEST(FontLibrary, ResolvePrefersRequestedThenLanguageThenDefault) {
  NullFontLibrary fonts;
  // Both fonts share the same bytes, because only the choice between their names is under test.
  std::vector<uint8_t> ttf = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(fonts.RegisterFont("latin", ttf));
  ASSERT_TRUE(fonts.RegisterFont("cjk", ttf));
  fonts.SetDefaultFont("latin");
  fonts.SetLanguageFont("ChineseSimplified", "cjk");
  // A language may name a font that is not registered. Resolve has to notice this and go on to the
  // default, as the English case expects.
  fonts.SetLanguageFont("English", "missing");
  struct Case {
    const char* language;
    const char* requested;
    const char* expected;
  } cases[] = {
      {"ChineseSimplified", "", "cjk"},
      {"ChineseSimplified", "latin", "latin"},
      {"ChineseSimplified", "unknown", "cjk"},
      {"English", "", "latin"},  // the language's font is not registered
      {"French", "", "latin"},
  };
  for (auto& c : cases) {
    fonts.SetLanguage(c.language);
    EXPECT_EQ(fonts.Resolve(c.requested), c.expected) << c.language << "/" << c.requested;
  }
}
