#pragma once
// The display language and the text lookups. Every visible text is a (kind, number) pair:
// kind 1 interface texts, 2 level texts, 3 hint texts (any other kind reads as 1), looked up in
// that kind's table in the current language. Text elements (TextLanguage) register here so a
// change of language rewrites all of them at once, switches their fonts and then raises
// "ChangeLanguage" on the main event bus.
//
// Made on first use: tables are read from the packaged content then, and the language comes
// from the stored "SetModelLanguageId", else from the device's language. Setting
// CurrentLanguage does not store it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/base_mgr_single.h"
#include "foundation/language_hint_data.h"
#include "foundation/language_level_data.h"
#include "foundation/language_ui_data.h"

namespace lumatoy {

class TextLanguage;

class LanguageMgr : public BaseMgrSingle<LanguageMgr> {
 public:
  enum class LanguageEnum : int32_t { Chinese = 0, English = 1, OldChinese = 2 };
  /// Text number → text, for one table and language.
  using GetLanguage = std::function<std::string(int)>;

  static constexpr const char* NoID = "no id ";
  static constexpr int kLanguageCount = 3;
  /// The text kinds.
  static constexpr int kUIType = 1, kLevelType = 2, kHintType = 3;

  /// Reads the three tables (TableError when one is missing or malformed) and the language.
  LanguageMgr();

  static LanguageEnum CurrentLanguage();
  /// Sets the display language for this run and rewrites every registered text.
  static void SetCurrentLanguage(LanguageEnum language);
  /// As above from a language number; std::out_of_range outside 0..2.
  static void SetCurrentLanguage(int language);
  /// The language of a number; std::out_of_range outside 0..2.
  static LanguageEnum ToLanguage(int language);

  static std::string GetUILanguageText(int id);
  static std::string GetLevelLanguageText(int id);
  static std::string GetHintLanguageText(int id);
  /// The text of `id` of kind `type` (1, 2, 3; anything else reads as 1).
  static std::string GetLanguageText(int id, int type);

  static void RegisterText(TextLanguage* textLanguage);
  static void RemoveText(TextLanguage* textLanguage);
  /// Rewrites every registered text and its font, in registration order, then raises
  /// "ChangeLanguage".
  void UpdateAllLanguage();

  static std::string GetChineseUILanguageByID(int id);
  static std::string GetEnglishUILanguageByID(int id);
  static std::string GetOldChineseUILanguageByID(int id);
  static std::string GetChineseLevelLanguageByID(int id);
  static std::string GetEnglishLevelLanguageByID(int id);
  static std::string GetOldChineseLevelLanguageByID(int id);
  static std::string GetChineseHintLanguageByID(int id);
  static std::string GetEnglishHintLanguageByID(int id);
  static std::string GetOldChineseHintLanguageByID(int id);

  /// The choice lists of the settings and pause panels: rows "0", "1", "2" select Chinese,
  /// OldChinese and English; std::out_of_range for any other row.
  static LanguageEnum ListRowLanguage(int row);
  /// The interface text the button opening that list shows for `language` (8, 9 or 10).
  static int LanguageButtonTextID(LanguageEnum language);

  /// Registered text elements still alive, in registration order.
  std::vector<TextLanguage*> RegisteredTexts() const;

  std::unique_ptr<Language_uiData> m_Language_uiData;
  std::unique_ptr<Language_levelData> m_Language_levelData;
  std::unique_ptr<Language_hintData> m_Language_hintData;
  LanguageEnum m_CurrentLanguage = LanguageEnum::English;
  std::map<LanguageEnum, GetLanguage> m_UIDic;
  std::map<LanguageEnum, GetLanguage> m_LevelDic;
  std::map<LanguageEnum, GetLanguage> m_HintDic;
  std::vector<engine::Ref<TextLanguage>> m_AllTextLanguageList;

 private:
  static LanguageEnum StartLanguage();
  std::string Lookup(const std::map<LanguageEnum, GetLanguage>& dic, int id) const;
};

}  // namespace lumatoy
