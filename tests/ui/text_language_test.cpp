// TextLanguage: what a text element shows for its flags, and how a change of language
// rewrites the registered elements.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "ui/language_mgr.h"
#include "ui/support/ui_fixture.h"
#include "ui/text_language.h"

namespace lumatoy::test {
namespace {

using Lang = LanguageMgr::LanguageEnum;

// Adds records for line breaks, spaces and arguments to the interface table and starts each test
// in English.
class TextLanguageTest : public UiFixture {
 protected:
  TextLanguageTest() {
    // "\\n" puts a backslash and an "n" into the file. A real line feed would end the value there,
    // as each value takes one line.
    WriteContent("DownLoad/Datas/Language_ui.txt",
                 UiTable(Record(20, "第一行\\n第二行", "one\\ntwo", "第一行\\n第二行") +
                         Record(21, "点 这里", "tap here now", "點 這裡") + Record(22, "{0}和{1}", "{0} and {1}", "{0}與{1}")));
    // 1 is English. It is stored before any text element is made, so the first lookup already uses
    // it.
    prefs().SetInt(PrefsKeys::SetModelLanguageId, 1);
  }

  // The Text component is added first, because TextLanguage writes to the one on its own object.
  TextLanguage* MakeText(const std::string& name, bool dynamic = false) {
    engine::GameObject* object = engine().CreateObject(name);
    object->AddComponent<engine::Text>();
    auto* text = object->AddComponent<TextLanguage>();
    text->Dynamic = dynamic;
    return text;
  }
  static std::string Shown(TextLanguage* t) { return t->Text()->text(); }
};

TEST_F(TextLanguageTest, LineBreakPairBecomesLineFeedOnlyWithCanLine) {
  struct Case {
    bool canLine;
    const char* expected;
  } cases[] = {{true, "one\ntwo"}, {false, "one\\ntwo"}};
  for (const Case& c : cases) {
    TextLanguage* text = MakeText("lines");
    text->CanLine = c.canLine;
    // The second argument picks the table: 1 is the interface table, and 2, used further down, is
    // the level table.
    text->SetText(20, 1);
    EXPECT_EQ(Shown(text), c.expected);
    // Writing the text again must give the same result as SetText, with the flag still respected.
    text->UpdateText();
    EXPECT_EQ(Shown(text), c.expected);
  }
}

TEST_F(TextLanguageTest, BestFitSpacesAreNonBreakingUntilTheLanguageChanges) {
  TextLanguage* text = MakeText("fit");
  text->CanBestfit = true;
  text->SetText(21, 1);
  EXPECT_EQ(Shown(text).find(' '), std::string::npos);
  EXPECT_EQ(Shown(text), "tap\u00A0here\u00A0now");
  LanguageMgr::SetCurrentLanguage(Lang::Chinese);
  // The rewrite on a language change leaves plain spaces, unlike SetText, so the space here is an
  // ordinary one.
  EXPECT_EQ(Shown(text), "点 这里");
}

// SetText is never called: a number set on the component replaces the placeholder by itself on the
// first frame.
TEST_F(TextLanguageTest, EditorNumberShowsOnTheFirstFrame) {
  TextLanguage* text = MakeText("editor");
  text->LanguageID = 2;
  text->Text()->SetText("placeholder");
  Frames(1);
  EXPECT_EQ(Shown(text), "Settings");
}

// The listener reads the elements at the moment it is called. Were the event raised before the
// rewrite, it would see "Start" and the English font.
TEST_F(TextLanguageTest, LanguageChangeRewritesTextsAndFontsBeforeListenersHearIt) {
  TextLanguage* first = MakeText("first");
  // One font for each language, in the order Chinese, English, OldChinese, so OldChinese takes the
  // third.
  first->m_Font = {"font_sc", "font_en", "font_tc"};
  first->SetText(1, 1);
  TextLanguage* second = MakeText("second");
  second->SetText(1, 2);
  std::vector<std::string> seen;
  auto* bus = Dispather::Instance();
  bus->AddEventListener("ChangeLanguage", Delegate<>(this, [&] {
                          seen = {Shown(first), first->Text()->font(), Shown(second)};
                        }));
  LanguageMgr::SetCurrentLanguage(Lang::OldChinese);
  EXPECT_EQ(seen, (std::vector<std::string>{"開始", "font_tc", "鑰匙"}));
}

// The element keeps its arguments, so "A" and "B" are put into the Chinese format as well.
TEST_F(TextLanguageTest, DynamicTextFillsArgumentsAndFollowsTheLanguage) {
  TextLanguage* text = MakeText("dyn", true);
  text->SetText(22, 1, {"A", "B"});
  EXPECT_EQ(Shown(text), "A and B");
  LanguageMgr::SetCurrentLanguage(Lang::Chinese);
  EXPECT_EQ(Shown(text), "A和B");
}

// With an empty argument list a dynamic text is shown once and then left alone: the change to
// Chinese does not turn "Start" into "开始".
TEST_F(TextLanguageTest, DynamicTextWithoutArgumentsKeepsItsContent) {
  TextLanguage* text = MakeText("dyn", true);
  text->SetText(1, 1, {});
  EXPECT_EQ(Shown(text), "Start");
  LanguageMgr::SetCurrentLanguage(Lang::Chinese);
  EXPECT_EQ(Shown(text), "Start");
}

TEST_F(TextLanguageTest, FormatNeedingMoreArgumentsIsLoggedAndLeavesTheText) {
  TextLanguage* text = MakeText("dyn", true);
  // "Start" has no placeholder, so the spare argument is ignored. It gives the element a known
  // text to keep when the next call fails.
  text->SetText(1, 1, {"x"});
  // The format needs {0} and {1} but gets one argument, so nothing is written, not even the part
  // that could be filled.
  text->SetText(22, 1, {"only one"});
  EXPECT_EQ(Shown(text), "Start");
  EXPECT_TRUE(LoggedError("{1}"));
}

TEST_F(TextLanguageTest, ShortFontListIsLoggedAndKeepsTheFont) {
  TextLanguage* text = MakeText("fonts");
  text->m_Font = {"a", "b"};
  text->SetText(1, 1);
  // Set after SetText, so the font chosen there cannot overwrite it and any later change must come
  // from the language switch.
  text->Text()->SetFont("kept");
  // OldChinese needs a third entry and the list has two. Only the font is skipped, and the text is
  // still rewritten.
  LanguageMgr::SetCurrentLanguage(Lang::OldChinese);
  EXPECT_EQ(text->Text()->font(), "kept");
  EXPECT_TRUE(LoggedError("m_Font has 2 entries"));
  EXPECT_EQ(Shown(text), "開始");
}

TEST_F(TextLanguageTest, RegistersOnceAndLeavesWhenDestroyed) {
  TextLanguage* kept = MakeText("kept");
  TextLanguage* gone = MakeText("gone");
  LanguageMgr::RegisterText(kept);  // already registered at creation
  // Destroys at once instead of at the end of the frame, so the list can be checked on the next
  // line.
  engine().DestroyImmediate(&gone->gameObject());
  EXPECT_EQ(LanguageMgr::Instance().RegisteredTexts(), std::vector<TextLanguage*>{kept});
  LanguageMgr::SetCurrentLanguage(Lang::Chinese);  // must not reach the destroyed element
}

}  // namespace
}  // namespace lumatoy::test
