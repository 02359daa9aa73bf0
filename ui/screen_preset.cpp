#include "ui/screen_preset.h"

#include <charconv>
#include <map>

#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

namespace {

using Screen = ScreenPreset::Screen;
using Language = LanguageMgr::LanguageEnum;

const std::map<std::string, Screen>& Screens() {
  static const std::map<std::string, Screen> screens{
      {"menu", Screen::Menu},   {"levels", Screen::Levels}, {"play", Screen::Play},
      {"hint", Screen::Hint},   {"pause", Screen::Pause},   {"settings", Screen::Settings}};
  return screens;
}

const std::map<std::string, Language>& Languages() {
  static const std::map<std::string, Language> languages{
      {"zh", Language::Chinese}, {"zh-Hant", Language::OldChinese}, {"en", Language::English}};
  return languages;
}

bool TakesLevel(Screen s) { return s == Screen::Play || s == Screen::Hint || s == Screen::Pause; }

}  // namespace

std::string ScreenPreset::Parse(const std::string& text, ScreenPreset& out) {
  ScreenPreset preset;
  std::string rest = text;
  if (size_t slash = rest.find('/'); slash != std::string::npos) {
    auto language = Languages().find(rest.substr(slash + 1));
    if (language == Languages().end()) return "unknown language in \"" + text + "\" (zh, zh-Hant or en)";
    preset.setLanguage = true;
    preset.language = language->second;
    rest = rest.substr(0, slash);
  }
  std::string levelText;
  if (size_t colon = rest.find(':'); colon != std::string::npos) {
    levelText = rest.substr(colon + 1);
    rest = rest.substr(0, colon);
  }
  auto screen = Screens().find(rest);
  if (screen == Screens().end()) return "unknown screen in \"" + text + "\" (menu, levels, play, hint, pause, settings)";
  preset.screen = screen->second;
  if (!levelText.empty()) {
    if (!TakesLevel(preset.screen)) return "the screen \"" + rest + "\" takes no level";
    auto [end, error] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), preset.level);
    if (error != std::errc() || end != levelText.data() + levelText.size() || preset.level < 1 ||
        preset.level > Config::MainTopLevel)
      return "the level in \"" + text + "\" is not a trick level (1 to 80)";
  }
  out = preset;
  return "";
}

void ScreenPreset::Apply() const {
  if (setLanguage) LanguageMgr::SetCurrentLanguage(language);
  UIMgr* ui = UIMgr::Instance();
  if (screen == Screen::Menu) {
    ui->ShowUI("MainPanel");
    return;
  }
  if (screen == Screen::Settings) {
    ui->ShowUI("MainPanel");
    ui->ShowUI("SettingPanel");
    return;
  }
  ui->HideUI("MainPanel");
  GameMgr* game = GameMgr::Instance();
  game->SetGameType(static_cast<int>(GameType::maozi));
  if (screen == Screen::Levels) {
    ui->ShowUI("LevelPanel");
    return;
  }
  // The same order as a row of the level select: the level, its panel, then the hero.
  game->GotoLevel(level);
  ui->ShowUI("GamePanel");
  Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
  if (screen == Screen::Hint) ui->ShowUI("HintPanel");
  if (screen == Screen::Pause) ui->ShowUI("StopPanel");
}

}  // namespace lumatoy
