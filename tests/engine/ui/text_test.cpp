#include <gtest/gtest.h>

#include "engine/ui/canvas_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/support/ui_scene.h"

using namespace engine;

// Headless metrics: an ASCII letter is half the size wide, any other character the full size.
TEST(TextLayout, BreaksAtNewlinesWordsWideCharactersAndLongWords) {
  NullFontLibrary fonts;
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"newlines kept without wrapping", "one\ntwo\n\nthree", 0, {"one", "two", "", "three"}},
      {"carriage returns dropped", "a\r\nb", 0, {"a", "b"}},
      {"words wrap, spaces trimmed", "aa bb cc", 30, {"aa bb", "cc"}},
      {"a long word breaks between letters", "abcdefghij", 20, {"abcd", "efgh", "ij"}},
      {"Chinese breaks between any characters", "进入关卡吧", 20, {"进入", "关卡", "吧"}},
      {"mixed", "go 关卡", 30, {"go 关", "卡"}},
      {"a closing mark stays with the character before it", "拿到钥匙，然后走进门。", 40,
       {"拿到钥", "匙，然后", "走进门。"}},
      {"an opening mark goes with the character after it", "走进「门」吧", 30, {"走进", "「门」", "吧"}},
      {"several closing marks stay together", "好！」走", 30, {"好！」", "走"}},
      {"empty", "", 100, {""}},
  };
  for (auto& c : cases)
    EXPECT_EQ(BreakLines(fonts, "", 10, c.text, c.width), c.lines) << c.name;
}

TEST(Text, PreferredSizeAlignmentAndBestFit) {
  uitest::UiScene s;
  GameObject* o = s.Box(s.root, "label", {100, 60}, engine::Vec2{500, 500});
  auto* text = o->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("abcdefghijklmnop");  // 160 wide unwrapped
  EXPECT_EQ(text->PreferredSize(), (Vec2{160, 50}));  // wraps to two lines at 100
  text->SetWrap(false);
  EXPECT_EQ(text->PreferredSize(), (Vec2{160, 25}));
  text->SetWrap(true);
  text->SetBestFit(true, 8, 40);
  // Largest size whose wrapped lines fit 100 x 60: at 24, 8 letters a line, 2 lines of 30.
  EXPECT_EQ(text->EffectiveFontSize(), 24);
  text->SetText(std::string(200, 'x'));  // fits at no size: the smallest
  EXPECT_EQ(text->EffectiveFontSize(), 8);
  o->transform().SetSizeDelta({1e7f, 1e7f});
  text->SetBestFit(true, 8, 1000000);  // the search starts at the largest drawable size
  EXPECT_EQ(text->EffectiveFontSize(), Text::kLargestSize);
  o->transform().SetSizeDelta({100, 60});

  text->SetBestFit(false, 8, 40);
  text->SetText("ab");
  text->SetAlignment(TextAnchor::LowerRight);
  DrawCanvases(s.engine, s.renderer);
  ASSERT_EQ(s.renderer.records().size(), 1u);
  Rect b = s.renderer.records()[0].bounds;
  EXPECT_NEAR(b.x + b.width, 550, 1e-3);  // right edge of the rect
  EXPECT_NEAR(b.y, 470, 1e-3);            // bottom edge of the rect
}

TEST(Text, FontFollowsTheLanguageUnlessOneIsNamed) {
  uitest::UiScene s;
  std::vector<uint8_t> ttf = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  FontLibrary& fonts = s.renderer.fonts();
  ASSERT_TRUE(fonts.RegisterFont("latin", ttf));
  ASSERT_TRUE(fonts.RegisterFont("hans", ttf));
  fonts.SetDefaultFont("latin");
  fonts.SetLanguageFont("ChineseSimplified", "hans");
  fonts.SetLanguage("ChineseSimplified");
  auto* text = s.Box(s.root, "t", engine::Vec2{400, 100})->AddComponent<Text>();
  text->SetText("关卡");
  EXPECT_EQ(fonts.Resolve(text->font()), "hans");
  text->SetFont("latin");
  EXPECT_EQ(fonts.Resolve(text->font()), "latin");
}
