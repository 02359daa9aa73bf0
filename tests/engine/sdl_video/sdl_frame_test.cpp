/*
 * Draws small UI scenes into an offscreen software renderer and judges them by the pixels that
 * come out. A test builds objects under the frame's root, draws once, which also copies the pixels
 * into the frame, and then samples them in canvas coordinates. Sampling before a draw would look
 * at an unfilled buffer. The tests cover fills, blending, masks, text, sprites, screenshots and
 * refused input.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/platform/sdl/video/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A 960 x 540 software frame: half the reference canvas, so canvas (x, y) is pixel
/// (x / 2, 540 - y / 2).
struct Frame {
  Engine engine;
  std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer(960, 540);
  GameObject* root = nullptr;
  PixelBuffer pixels;

  // The UI system gets a bare pointer, while the frame keeps ownership of the renderer.
  Frame() {
    InstallUi(engine).SetRenderer(renderer.get());
    root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>();
  }
  // The centre is in world space, so a box nested in another lands where the numbers say, whatever
  // its parent's position.
  GameObject* Box(GameObject* parent, Vec2 worldCentre, Vec2 size) {
    GameObject* o = parent->CreateChild("box");
    o->transform().SetSizeDelta(size);
    o->transform().SetPosition(Vec3{worldCentre.x, worldCentre.y, 0});
    return o;
  }
  // ASSERT_TRUE can only stand in a function returning void. A failed read ends Draw, not the test
  // that called it.
  void Draw() {
    DrawCanvases(engine, *renderer);
    ASSERT_TRUE(renderer->ReadPixels(pixels));
  }
  // Canvas y grows upwards and pixel rows grow downwards, hence the flip: canvas (600, 400) is
  // read at pixel (300, 340).
  Color AtCanvas(Vec2 p) const {
    return pixels.At(static_cast<int>(p.x / 2), static_cast<int>(540 - p.y / 2));
  }
  /// Pixels in a canvas rectangle that differ from black.
  int LitPixels(Rect r) const {
    int lit = 0;
    // The rectangle's upper edge gives the first row. For {200, 725, 400, 150} the rows run from
    // 102 to 177 and the columns from 100 to 299.
    for (int y = static_cast<int>(540 - (r.y + r.height) / 2); y < 540 - r.y / 2; ++y)
      for (int x = static_cast<int>(r.x / 2); x < (r.x + r.width) / 2; ++x) {
        Color c = pixels.At(x, y);
        // The comparison adds 1 or 0. The threshold on the channel sum leaves out the faintest
        // edge pixels of a glyph.
        lit += c.r + c.g + c.b > 0.3f;
      }
    return lit;
  }
};

// The tolerance of 0.02 is about five steps of an 8-bit channel, enough for rounding in blending.
// Alpha is not compared.
void ExpectColor(Color got, Color want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 0.02) << what;
  EXPECT_NEAR(got.g, want.g, 0.02) << what;
  EXPECT_NEAR(got.b, want.b, 0.02) << what;
}

}  // namespace

// The red box spans x 500 to 700 and y 350 to 450, so the samples lie 5 units inside its corners
// and 10 units outside its edges. The circle's sample at (1410, 710) is inside its box but about
// 127 units from the centre, beyond the radius of 100.
TEST(SdlFrame, ImageColourFillsItsRectAndNothingElse) {
  Frame f;
  ASSERT_NE(f.renderer, nullptr);
  auto* img = f.Box(f.root, {600, 400}, {200, 100})->AddComponent<Image>();
  img->SetColor({1, 0, 0, 1});
  auto* dot = f.Box(f.root, {1500, 800}, {200, 200})->AddComponent<Image>();
  dot->SetColor({0, 1, 0, 1});
  dot->SetShape(Image::Shape::Circle);
  f.Draw();
  ExpectColor(f.AtCanvas({600, 400}), {1, 0, 0, 1}, "centre");
  ExpectColor(f.AtCanvas({505, 355}), {1, 0, 0, 1}, "near lower-left corner");
  ExpectColor(f.AtCanvas({695, 445}), {1, 0, 0, 1}, "near upper-right corner");
  ExpectColor(f.AtCanvas({490, 400}), Color::Black(), "left of it");
  ExpectColor(f.AtCanvas({600, 460}), Color::Black(), "above it");
  ExpectColor(f.AtCanvas({1500, 800}), {0, 1, 0, 1}, "circle centre");
  ExpectColor(f.AtCanvas({1410, 710}), Color::Black(), "circle's box corner");
}

TEST(SdlFrame, GroupAlphaBlendsAndMaskClips) {
  Frame f;
  GameObject* faded = f.Box(f.root, {300, 300}, {100, 100});
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  faded->AddComponent<Image>()->SetColor({1, 1, 1, 1});
  GameObject* window = f.Box(f.root, {1200, 500}, {100, 100});
  window->AddComponent<Mask>()->SetShowMaskGraphic(false);
  window->AddComponent<Image>();
  // The child spans x 1000 to 1400, the mask only 1150 to 1250. The sample at x 1300 is therefore
  // blue unless the mask clips it.
  f.Box(window, {1200, 500}, {400, 400})->AddComponent<Image>()->SetColor({0, 0, 1, 1});
  f.Draw();
  ExpectColor(f.AtCanvas({300, 300}), {0.5f, 0.5f, 0.5f, 1}, "half white over black");
  ExpectColor(f.AtCanvas({1200, 500}), {0, 0, 1, 1}, "inside the mask");
  ExpectColor(f.AtCanvas({1300, 500}), Color::Black(), "clipped by the mask");
}

TEST(SdlFrame, TextDrawsGlyphsInEveryLanguage) {
  Frame f;
  ASSERT_TRUE(f.renderer->fonts().RegisterFont("font", ReadFile(kFontPath)));
  f.renderer->fonts().SetDefaultFont("font");
  struct Case {
    const char* text;
    // The centres are 300 units apart and the boxes 150 high, so no text can be counted in
    // another's rectangle.
    Vec2 at;
  } cases[] = {{"关卡", {400, 800}}, {"關卡", {400, 500}}, {"Level", {400, 200}}};
  for (auto& c : cases) {
    auto* t = f.Box(f.root, c.at, {400, 150})->AddComponent<Text>();
    t->SetText(c.text);
    t->SetFontSize(80);
    t->SetAlignment(TextAnchor::MiddleCenter);
  }
  f.Draw();
  for (auto& c : cases) {
    int lit = f.LitPixels({c.at.x - 200, c.at.y - 75, 400, 150});
    EXPECT_GT(lit, 300) << c.text;
    // The box holds 400 * 150 / 4 = 15000 pixels at half scale, and half of that, 7500, is the
    // upper limit.
    EXPECT_LT(lit, 400 * 150 / 4 / 2) << c.text;  // glyph strokes, not a filled box
  }
  EXPECT_EQ(f.LitPixels({1000, 0, 900, 1080}), 0);  // nothing drawn elsewhere
  // Simplified and traditional "关/關" differ, so their pictures differ.
  int diff = 0;
  // Compares the boxes of the first two texts pixel by pixel. Their centres at canvas y 800 and
  // 500 are pixel rows 140 and 290, and 37 is half the box height of 75 rows.
  for (int y = 0; y < 75; ++y)
    for (int x = 100; x < 300; ++x)
      diff += std::abs(f.pixels.At(x, 140 - 37 + y).r - f.pixels.At(x, 290 - 37 + y).r) > 0.5f;
  EXPECT_GT(diff, 20);
}

TEST(SdlFrame, SpritesFromPngBytesAndScreenshots) {
  Frame f;
  // A 4 x 2 PNG, left half yellow, right half cyan, made with SDL_image itself.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 255, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 255, 255));
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() /
             ("lumatoy_video_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string pngPath = (dir / "sprite.png").string();
  ASSERT_EQ(IMG_SavePNG(s, pngPath.c_str()), 0);
  SDL_FreeSurface(s);

  ASSERT_TRUE(f.renderer->sprites().RegisterSprite("tile", ReadFile(pngPath)));
  EXPECT_FALSE(f.renderer->sprites().RegisterSprite("junk", {1, 2, 3}));
  auto* img = f.Box(f.root, {960, 540}, {10, 10})->AddComponent<Image>();
  img->SetSprite("tile");
  img->SetNativeSize();
  EXPECT_EQ(img->gameObject().transform().size(), (Vec2{4, 2}));
  // Stretched to 400 units wide, the sprite spans x 760 to 1160 with its colour seam at 960. The
  // samples at 860 and 1060 sit in the middle of each half, away from any blending at the seam.
  img->gameObject().transform().SetSize({400, 200});
  f.Draw();
  ExpectColor(f.AtCanvas({860, 540}), {1, 1, 0, 1}, "left half");
  ExpectColor(f.AtCanvas({1060, 540}), {0, 1, 1, 1}, "right half");

  std::string shot = (dir / "shot.png").string();
  ASSERT_TRUE(f.renderer->SaveScreenshot(shot));
  SDL_Surface* back = IMG_Load(shot.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 960);
  EXPECT_EQ(back->h, 540);
  SDL_FreeSurface(back);
  // A missing directory makes the save fail, and the next line checks that it wasn't created on
  // the way.
  EXPECT_FALSE(f.renderer->SaveScreenshot((dir / "no such dir" / "x.png").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "no such dir"));
  std::filesystem::remove_all(dir);
}

TEST(SdlFrame, BadInputIsRefused) {
  EXPECT_EQ(CreateOffscreenRenderer(0, 100), nullptr);
  EXPECT_EQ(CreateSdlRenderer(nullptr, true), nullptr);
  auto r = CreateOffscreenRenderer(64, 64);
  ASSERT_NE(r, nullptr);
  std::vector<uint8_t> fakeFont = {0, 1, 0, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(r->fonts().RegisterFont("broken", fakeFont));
  EXPECT_FALSE(r->fonts().HasFont("broken"));
  // With no font at all a text measures nothing and draws nothing, without failing.
  EXPECT_EQ(r->fonts().MeasureWidth("none", 20, "abc"), 0);
  // There is nothing to compare here: returning normally is the whole check.
  r->DrawTextLine("none", 20, "abc", Affine2D{}, Color::White());
}
