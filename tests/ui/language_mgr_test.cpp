// LanguageMgr: the start language, lookups by kind, missing texts and bad language numbers.

#include <filesystem>
#include <stdexcept>

#include "engine/platform/device.h"
#include "engine/platform/paths.h"
#include "foundation/prefs_keys.h"
#include "ui/language_mgr.h"
#include "ui/support/ui_fixture.h"

namespace lumatoy::test {
namespace {

using Lang = LanguageMgr::LanguageEnum;
using engine::SystemLanguage;

// Checks LanguageMgr's static calls against the fixture's text tables, the stored language number
// and the device language. The start language is settled when a fresh instance is first used, so
// tests write preferences, device language and damaged tables before their first call. Later
// changes go through SetCurrentLanguage, which leaves the stored number alone. Faulty data shows
// up as a "no id" text and a logged error, while a language number out of range throws.
class LanguageMgrTest : public UiFixture {};

// One start-up situation: what the device reports, what the preferences hold, and the language
// that must result.
struct StartCase {
  SystemLanguage device;
  int stored;  // -1: no stored value
  Lang expected;
};

TEST_F(LanguageMgrTest, StartLanguageFollowsStoredValueElseDevice) {
  const StartCase cases[] = {
      {SystemLanguage::ChineseTraditional, -1, Lang::OldChinese},
      {SystemLanguage::ChineseSimplified, -1, Lang::Chinese},
      {SystemLanguage::Other, -1, Lang::English},  // e.g. Japanese
      {SystemLanguage::English, 0, Lang::Chinese},
      {SystemLanguage::ChineseSimplified, 1, Lang::English},
      {SystemLanguage::ChineseTraditional, 7, Lang::OldChinese},  // damaged value: the device's
  };
  for (const StartCase& c : cases) {
    // The old instance has already made its choice, so it is dropped for each case. Clearing the
    // preferences keeps a number stored by one row from reaching the next.
    LanguageMgr::ResetInstance();
    prefs().DeleteAll();
    device().SetLanguage(c.device);
    if (c.stored >= 0) prefs().SetInt(PrefsKeys::SetModelLanguageId, c.stored);
    EXPECT_EQ(LanguageMgr::CurrentLanguage(), c.expected) << "device " << static_cast<int>(c.device)
                                                          << ", stored " << c.stored;
  }
  // Comes from the last row: 7 names no language, so the device's Traditional Chinese is used and
  // the bad number is logged.
  EXPECT_TRUE(LoggedError("stored language 7"));
}

TEST_F(LanguageMgrTest, LooksUpEachKindInTheCurrentLanguage) {
  prefs().SetInt(PrefsKeys::SetModelLanguageId, 1);
  EXPECT_EQ(LanguageMgr::GetUILanguageText(1), "Start");
  EXPECT_EQ(LanguageMgr::GetLevelLanguageText(1), "key");
  EXPECT_EQ(LanguageMgr::GetHintLanguageText(1), "walk right");
  EXPECT_EQ(LanguageMgr::GetLanguageText(1, 7), "Start");  // unknown kinds read as interface texts
  LanguageMgr::SetCurrentLanguage(Lang::OldChinese);
  // Kind 1 reads the interface table and kind 2 the level table, so the same ID 1 gives two
  // different words.
  EXPECT_EQ(LanguageMgr::GetLanguageText(1, 1), "開始");
  EXPECT_EQ(LanguageMgr::GetLanguageText(1, 2), "鑰匙");
  LanguageMgr::SetCurrentLanguage(Lang::Chinese);
  EXPECT_EQ(LanguageMgr::GetLanguageText(2, 1), "设置");
  // Setting the language is for this run only.
  EXPECT_EQ(prefs().GetInt(PrefsKeys::SetModelLanguageId, -1), 1);
}

TEST_F(LanguageMgrTest, MissingTextShowsNoIdAndNumber) {
  EXPECT_EQ(LanguageMgr::GetUILanguageText(9999), "no id 9999");
  EXPECT_EQ(LanguageMgr::GetLevelLanguageText(9999), "no id 9999");
  EXPECT_EQ(LanguageMgr::GetOldChineseHintLanguageByID(-4), "no id -4");
}

TEST_F(LanguageMgrTest, RecordWithoutTheLanguageColumnIsLoggedNotThrown) {
  // The record is valid but has no English column. The lookup in English must fail softly, and the
  // same record must still serve Chinese below.
  WriteContent("DownLoad/Datas/Language_ui.txt", "[a]\nID=5\nChinese=只有中文\n");
  prefs().SetInt(PrefsKeys::SetModelLanguageId, 1);
  EXPECT_EQ(LanguageMgr::GetUILanguageText(5), "no id 5");
  EXPECT_TRUE(LoggedError("English"));
  LanguageMgr::SetCurrentLanguage(Lang::Chinese);
  EXPECT_EQ(LanguageMgr::GetUILanguageText(5), "只有中文");
}

TEST_F(LanguageMgrTest, LanguageOutsideTheThreeIsAnError) {
  // 3 is one past the last language and -1 one below the first, so both ends of the range are
  // tried.
  EXPECT_THROW(LanguageMgr::SetCurrentLanguage(3), std::out_of_range);
  EXPECT_THROW(LanguageMgr::SetCurrentLanguage(-1), std::out_of_range);
  EXPECT_THROW(LanguageMgr::ListRowLanguage(3), std::out_of_range);
  EXPECT_EQ(LanguageMgr::CurrentLanguage(), Lang::English);  // unchanged
}

TEST_F(LanguageMgrTest, ChoiceListRowsAndButtonTexts) {
  // Rows of the choice list are not the stored language numbers: row 1 is Traditional Chinese,
  // while a stored 1 means English. A row has to go through ListRowLanguage before it is used as a
  // language.
  EXPECT_EQ(LanguageMgr::ListRowLanguage(0), Lang::Chinese);
  EXPECT_EQ(LanguageMgr::ListRowLanguage(1), Lang::OldChinese);
  EXPECT_EQ(LanguageMgr::ListRowLanguage(2), Lang::English);
  // The button text IDs run 8, 9, 10 in the order of the list rows, not of the language numbers.
  EXPECT_EQ(LanguageMgr::LanguageButtonTextID(Lang::Chinese), 8);
  EXPECT_EQ(LanguageMgr::LanguageButtonTextID(Lang::OldChinese), 9);
  EXPECT_EQ(LanguageMgr::LanguageButtonTextID(Lang::English), 10);
}

// A missing or damaged table must not end the game: it is logged and its texts show as missing.
TEST_F(LanguageMgrTest, AMissingOrTruncatedTableIsLoggedAndItsTextsShowAsMissing) {
  // Two kinds of damage are set up before the first use of LanguageMgr: the hint table is gone,
  // and the interface table breaks off in the middle of a key.
  std::filesystem::remove(std::filesystem::path(engine().GetSystem<engine::Paths>()->contentDir()) /
                          "DownLoad/Datas/Language_hint.txt");
  WriteContent("DownLoad/Datas/Language_ui.txt", "[0]\nID=1\nChinese=闯关\nEngl");
  EXPECT_NO_THROW(LanguageMgr::Instance());
  EXPECT_EQ(LanguageMgr::GetUILanguageText(1), "no id 1");
  EXPECT_EQ(LanguageMgr::GetHintLanguageText(11), "no id 11");
  EXPECT_TRUE(LoggedError("Language_ui.txt"));
  EXPECT_TRUE(LoggedError("Language_hint.txt"));
}

}  // namespace
}  // namespace lumatoy::test
