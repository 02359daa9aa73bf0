// The content's font on a real font library: held once (the asset's buffer, shared with the
// library), drawing after the loader is gone, and replaced by the font a content update brings.

#include "startup/content_font.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/file_system.h"
#include "engine/platform/sdl/video/sdl_renderer.h"
#include "engine/platform/sdl/video/ttf_font_library.h"
#include "engine/ui/ui_system.h"
#include "startup/asset_mgr.h"
#include "startup/support/content_fixture.h"

namespace lumatoy {
namespace {

constexpr const char* kFontBundle = "DownLoad/AssetBundles/Font/font.bytes";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr char32_t kRareIdeograph = 0x9F98;  // in the system font, not in the packed one

class ContentFontTest : public test::ContentFixture {
 protected:
  ContentFontTest() {
    m_Renderer->SetView({1, 0, 0, -1, 0, 100});  // canvas y up, pixel y down
    engine::InstallUi(engine()).SetRenderer(m_Renderer.get());
    // The build's font bundle: the packed font, as the package ships it.
    auto packed =
        engine::FileSystem::ReadBytes(std::string(LUMATOY_BINARY_DIR) + "/content/" + kFontBundle);
    EXPECT_TRUE(packed.ok()) << packed.error;
    WriteFile(contentDir(), kFontBundle, packed.value);
    AssetMgr::EditorModel = false;
    AssetMgr::UsePackage = true;
  }

  ~ContentFontTest() override { EndEngine(); }  // before the renderer the canvas points at

  engine::TtfFontLibrary& fonts() {
    return dynamic_cast<engine::TtfFontLibrary&>(m_Renderer->fonts());
  }
  const Asset* FontAsset() { return AssetMgr::Instance()->LoadObject("Font/", "font", "ttf"); }
  /// Lit pixels of one line drawn in the content font.
  int LitPixelsOf(const char* text) {
    m_Renderer->Clear({0, 0, 0, 1});
    m_Renderer->DrawTextLine("font", 48, text, engine::Affine2D{1, 0, 0, 1, 10, 90}, {1, 1, 1, 1});
    engine::PixelBuffer pixels;
    EXPECT_TRUE(m_Renderer->ReadPixels(pixels));
    int lit = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) lit += pixels.At(x, y).r > 0.3f;
    return lit;
  }

  std::unique_ptr<engine::Renderer> m_Renderer = engine::CreateOffscreenRenderer(200, 100);
};

TEST_F(ContentFontTest, TheFontIsHeldOnceAndStillDrawsAfterItsLoaderIsGone) {
  ASSERT_EQ(LoadContentFont(engine()), "");
  const Asset* font = FontAsset();
  ASSERT_NE(font, nullptr);
  engine::FontBytes registered = fonts().FontData("font");
  EXPECT_EQ(registered, font->sharedBytes()) << "the library shares the asset's buffer";
  EXPECT_TRUE(AssetMgr::Instance()->m_AssetBundleDic.at("font")->payload.empty())
      << "the opened bundle keeps no copy";
  registered.reset();
  const std::weak_ptr<const std::vector<uint8_t>> buffer = font->sharedBytes();
  EXPECT_EQ(buffer.use_count(), 2);  // the asset and the library

  m_Renderer->fonts().SetDefaultFont("font");
  EndEngine();                       // the content loader, its bundles and assets go
  EXPECT_EQ(buffer.use_count(), 1);  // the library alone
  EXPECT_GT(fonts().MeasureWidth("font", 48, "Trick"), 0);
  EXPECT_GT(LitPixelsOf("Trick 关卡"), 50);
}

TEST_F(ContentFontTest, AFontFromAContentUpdateReplacesThePackagedOne) {
  ASSERT_EQ(LoadContentFont(engine()), "");
  ASSERT_FALSE(TTF_GlyphIsProvided32(fonts().Open("font", 48), kRareIdeograph));
  const std::weak_ptr<const std::vector<uint8_t>> packaged = FontAsset()->sharedBytes();
  const int tofu = LitPixelsOf("\xE9\xBE\x98");  // U+9F98, drawn as the missing-glyph box

  // The update brought a font with more glyphs (stored as it is: it is large).
  auto system = engine::FileSystem::ReadBytes(kSystemFont);
  ASSERT_TRUE(system.ok()) << system.error;
  WriteFile(dataDir(), kFontBundle,
            EncodeBundle({"font", BundleAssetKind::Font, system.value}, BundlePacking::Stored));
  AssetMgr::UsePackage = false;
  ASSERT_EQ(LoadContentFont(engine()), "");

  EXPECT_EQ(FontAsset()->bytes(), system.value);
  EXPECT_EQ(fonts().FontData("font"), FontAsset()->sharedBytes());
  EXPECT_TRUE(packaged.expired()) << "the packaged font is let go";
  EXPECT_TRUE(TTF_GlyphIsProvided32(fonts().Open("font", 48), kRareIdeograph));
  EXPECT_NE(LitPixelsOf("\xE9\xBE\x98"), tofu) << "the line is drawn again in the new font";

  // Loading the font again (a later scene) changes nothing.
  const engine::FontBytes current = fonts().FontData("font");
  const unsigned generation = fonts().generation();
  ASSERT_EQ(LoadContentFont(engine()), "");
  EXPECT_EQ(fonts().FontData("font"), current);
  EXPECT_EQ(fonts().generation(), generation);
}

TEST_F(ContentFontTest, AnUnusableFontFromAnUpdateLeavesTheWorkingOneInPlace) {
  ASSERT_EQ(LoadContentFont(engine()), "");
  const engine::FontBytes packaged = fonts().FontData("font");
  WriteFile(
      dataDir(), kFontBundle,
      EncodeBundle(
          {"font", BundleAssetKind::Font, {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}}));
  AssetMgr::UsePackage = false;
  EXPECT_EQ(LoadContentFont(engine()), "");
  EXPECT_EQ(fonts().FontData("font"), packaged);
  EXPECT_NE(errors().back().find("no usable font"), std::string::npos) << errors().back();
  EXPECT_GT(LitPixelsOf("Trick"), 20);
}

}  // namespace
}  // namespace lumatoy
