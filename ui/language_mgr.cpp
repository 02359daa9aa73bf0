/*
 * Turns a text number into a string in three steps: the kind picks a map, the current language
 * picks a function in it, and that function reads one column of a table. An unread table, an
 * unknown number or a failing column comes out as a "no id" text instead of an exception. The same
 * single instance holds references to the registered text elements, and a language change walks
 * them. Tables are loaded once in the constructor, so switching language only changes which column
 * is read.
 */
#include "ui/language_mgr.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/dispather.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "ui/text_language.h"

namespace lumatoy {
namespace {

using LanguageEnum = LanguageMgr::LanguageEnum;

std::string Missing(int id) { return std::string(LanguageMgr::NoID) + std::to_string(id); }

/// The column of a record, or "no id <id>" when the table has no such ID. A record whose column
/// is missing is a table fault: logged, and shown like a missing ID rather than failing a panel.
template <class Table>
std::string Column(const Table* table, int id, const std::string& (Table::*get)(int) const) {
  // A null table is one that LoadTable could not read. Number 999 without a record gives "no id
  // 999", which makes the gap visible on screen.
  if (!table || !table->HasID(id)) return Missing(id);
  try {
    // The member pointer chooses the column, so this one template serves each table in each
    // language.
    return (table->*get)(id);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("LanguageMgr: ") + e.what());
    return Missing(id);
  }
}

/// A table that cannot be read is logged and left out: its texts then show as missing IDs
/// instead of ending the game.
template <class Table>
std::unique_ptr<Table> LoadTable() {
  try {
    return std::make_unique<Table>();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("LanguageMgr: ") + e.what());
    return nullptr;
  }
}

}  // namespace

LanguageMgr::LanguageMgr() {
  m_CurrentLanguage = LanguageEnum::English;
  m_Language_uiData = LoadTable<Language_uiData>();
  m_Language_levelData = LoadTable<Language_levelData>();
  m_Language_hintData = LoadTable<Language_hintData>();
  // The functions are only stored here. They reach the tables through Instance(), so calling one
  // inside this constructor would ask for an instance that is not finished yet.
  m_UIDic = {{LanguageEnum::Chinese, GetChineseUILanguageByID},
             {LanguageEnum::English, GetEnglishUILanguageByID},
             {LanguageEnum::OldChinese, GetOldChineseUILanguageByID}};
  m_LevelDic = {{LanguageEnum::Chinese, GetChineseLevelLanguageByID},
                {LanguageEnum::English, GetEnglishLevelLanguageByID},
                {LanguageEnum::OldChinese, GetOldChineseLevelLanguageByID}};
  m_HintDic = {{LanguageEnum::Chinese, GetChineseHintLanguageByID},
               {LanguageEnum::English, GetEnglishHintLanguageByID},
               {LanguageEnum::OldChinese, GetOldChineseHintLanguageByID}};
  m_CurrentLanguage = StartLanguage();
}

// Accepts a stored number of 0, 1 or 2 as it stands. Otherwise the device's language decides, and
// without a running engine or a device English is assumed.
LanguageEnum LanguageMgr::StartLanguage() {
  const int stored = PrefsUtil::GetLanguageId();
  if (stored >= 0 && stored < kLanguageCount) return static_cast<LanguageEnum>(stored);
  // A damaged stored value must not leave the game without a language.
  engine::Engine* current = engine::Engine::Current();
  engine::Device* device = current ? current->GetSystem<engine::Device>() : nullptr;
  int fallback = PrefsKeys::DefaultLanguageId(device ? device->systemLanguage() : engine::SystemLanguage::English);
  engine::Log::Error("LanguageMgr: stored language " + std::to_string(stored) + " is not 0, 1 or 2; using " +
                     std::to_string(fallback));
  return static_cast<LanguageEnum>(fallback);
}

LanguageEnum LanguageMgr::ToLanguage(int language) {
  if (language < 0 || language >= kLanguageCount)
    throw std::out_of_range("LanguageMgr: language " + std::to_string(language) + " is not 0, 1 or 2");
  return static_cast<LanguageEnum>(language);
}

LanguageEnum LanguageMgr::CurrentLanguage() { return Instance().m_CurrentLanguage; }

// Goes through the int overload so that an enum value cast from a bad number meets the same range
// check.
void LanguageMgr::SetCurrentLanguage(LanguageEnum language) { SetCurrentLanguage(static_cast<int>(language)); }

void LanguageMgr::SetCurrentLanguage(int language) {
  LanguageMgr& mgr = Instance();
  // ToLanguage throws before the assignment, so a number such as 3 leaves the current language and
  // the texts as they were.
  mgr.m_CurrentLanguage = ToLanguage(language);
  mgr.UpdateAllLanguage();
}

// A language without an entry in the map gives the "no id" text, as an unknown number does.
std::string LanguageMgr::Lookup(const std::map<LanguageEnum, GetLanguage>& dic, int id) const {
  auto it = dic.find(m_CurrentLanguage);
  return it == dic.end() ? Missing(id) : it->second(id);
}

std::string LanguageMgr::GetUILanguageText(int id) { return Instance().Lookup(Instance().m_UIDic, id); }
std::string LanguageMgr::GetLevelLanguageText(int id) { return Instance().Lookup(Instance().m_LevelDic, id); }
std::string LanguageMgr::GetHintLanguageText(int id) { return Instance().Lookup(Instance().m_HintDic, id); }

std::string LanguageMgr::GetLanguageText(int id, int type) {
  if (type == kLevelType) return GetLevelLanguageText(id);
  if (type == kHintType) return GetHintLanguageText(id);
  return GetUILanguageText(id);
}

void LanguageMgr::RegisterText(TextLanguage* textLanguage) {
  if (!textLanguage) return;
  auto& list = Instance().m_AllTextLanguageList;
  // Clearing dead references on each registration keeps the list from growing as panels come and
  // go.
  std::erase_if(list, [](const engine::Ref<TextLanguage>& t) { return !t; });  // drop the destroyed
  for (auto& known : list)
    if (known == textLanguage) return;
  // Appending keeps registration order, which UpdateAllLanguage follows. An element already known
  // was turned away above, so it is not rewritten twice per change.
  list.emplace_back(textLanguage);
}

void LanguageMgr::RemoveText(TextLanguage* textLanguage) {
  // Calling Instance() here would build the manager and read its tables just to remove nothing.
  if (!HasInstance()) return;  // nothing was ever registered
  std::erase_if(Instance().m_AllTextLanguageList,
                [textLanguage](const engine::Ref<TextLanguage>& t) { return !t || t == textLanguage; });
}

// The pointers are plain and do not keep the elements alive; use them before anything can destroy
// a text.
std::vector<TextLanguage*> LanguageMgr::RegisteredTexts() const {
  std::vector<TextLanguage*> alive;
  for (auto& t : m_AllTextLanguageList)
    if (t) alive.push_back(t.Get());
  return alive;
}

void LanguageMgr::UpdateAllLanguage() {
  // A text's update may create or destroy others; walk the list as it stood.
  std::vector<engine::Ref<TextLanguage>> snapshot = m_AllTextLanguageList;
  for (auto& text : snapshot) {
    // Tested when its turn comes, because the update of an earlier text may have destroyed this
    // one. The second test below covers a text destroyed during its own UpdateText.
    if (!text) continue;
    text->UpdateText();
    if (text) text->UpdateFont();
  }
  // Raised after the walk, so listeners find the registered texts already rewritten. Without a
  // current engine the event is skipped and only the texts change.
  if (engine::Engine::Current()) Dispather::Instance()->TriggerEvent("ChangeLanguage");
}

// This and the eight functions below each pair one table with one column. They are static so that
// they fit GetLanguage without a bound object, and a table that failed to load is passed on as
// null for Column to handle.
std::string LanguageMgr::GetChineseUILanguageByID(int id) {
  return Column(Instance().m_Language_uiData.get(), id, &Language_uiData::GetChinese);
}
std::string LanguageMgr::GetEnglishUILanguageByID(int id) {
  return Column(Instance().m_Language_uiData.get(), id, &Language_uiData::GetEnglish);
}
std::string LanguageMgr::GetOldChineseUILanguageByID(int id) {
  return Column(Instance().m_Language_uiData.get(), id, &Language_uiData::GetOldChinese);
}
std::string LanguageMgr::GetChineseLevelLanguageByID(int id) {
  return Column(Instance().m_Language_levelData.get(), id, &Language_levelData::GetChinese);
}
std::string LanguageMgr::GetEnglishLevelLanguageByID(int id) {
  return Column(Instance().m_Language_levelData.get(), id, &Language_levelData::GetEnglish);
}
std::string LanguageMgr::GetOldChineseLevelLanguageByID(int id) {
  return Column(Instance().m_Language_levelData.get(), id, &Language_levelData::GetOldChinese);
}
std::string LanguageMgr::GetChineseHintLanguageByID(int id) {
  return Column(Instance().m_Language_hintData.get(), id, &Language_hintData::GetChinese);
}
std::string LanguageMgr::GetEnglishHintLanguageByID(int id) {
  return Column(Instance().m_Language_hintData.get(), id, &Language_hintData::GetEnglish);
}
std::string LanguageMgr::GetOldChineseHintLanguageByID(int id) {
  return Column(Instance().m_Language_hintData.get(), id, &Language_hintData::GetOldChinese);
}

// The list order is not the enum order: row 1 is OldChinese, whose value is 2, and row 2 is
// English, whose value is 1. Casting the row number would swap the two.
LanguageEnum LanguageMgr::ListRowLanguage(int row) {
  switch (row) {
    case 0: return LanguageEnum::Chinese;
    case 1: return LanguageEnum::OldChinese;
    case 2: return LanguageEnum::English;
    default: throw std::out_of_range("LanguageMgr: language list row " + std::to_string(row) + " is not 0, 1 or 2");
  }
}

int LanguageMgr::LanguageButtonTextID(LanguageEnum language) {
  switch (language) {
    case LanguageEnum::Chinese: return 8;
    case LanguageEnum::OldChinese: return 9;
    case LanguageEnum::English: return 10;
  }
  // Reached only by a value outside the enumerators; it gets the English button text.
  return 10;
}

}  // namespace lumatoy
