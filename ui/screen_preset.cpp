/*
 * Turns a short text into a screen of the running game. Parse splits the text, looks its names up
 * in two tables and yields either a filled preset or an error message. Apply then makes the calls
 * on the UI and game managers that a player's clicks would lead to: game type, level, panel, and
 * last the event that creates the player. Draw-line screens branch off to ApplyDrawLine, which can
 * also trigger the hint or feed drag events to the line drawer.
 */
#include "ui/screen_preset.h"

#include <charconv>
#include <map>

#include "drawline/draw_line_levels.h"
#include "drawline/lines_drawer.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/line_renderer.h"
#include "foundation/dispather.h"
#include "foundation/schedule_system.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

namespace {

using Screen = ScreenPreset::Screen;
using Language = LanguageMgr::LanguageEnum;

const std::map<std::string, Screen>& Screens() {
  // Built on the first call and kept. Lookup is exact, so "Menu" with a capital is unknown.
  static const std::map<std::string, Screen> screens{
      {"menu", Screen::Menu},   {"levels", Screen::Levels}, {"play", Screen::Play},
      {"hint", Screen::Hint},   {"pause", Screen::Pause},   {"settings", Screen::Settings},
      {"line", Screen::Line},   {"linehint", Screen::LineHint}, {"linedraw", Screen::LineDraw}};
  return screens;
}

const std::map<std::string, Language>& Languages() {
  static const std::map<std::string, Language> languages{
      {"zh", Language::Chinese}, {"zh-Hant", Language::OldChinese}, {"en", Language::English}};
  return languages;
}

bool IsDrawLine(Screen s) {
  return s == Screen::Line || s == Screen::LineHint || s == Screen::LineDraw;
}
// Decides which screens accept a ":<level>" part; "levels:3" is refused, for instance.
bool TakesLevel(Screen s) {
  return s == Screen::Play || s == Screen::Hint || s == Screen::Pause || IsDrawLine(s);
}

/// Draws `points` (play-area units) with the drawer as a finger would, and keeps it down.
void DrawWithFinger(LinesDrawer& drawer, const std::vector<engine::Vec2>& points) {
  engine::PointerEventData finger;
  drawer.OnBeginDrag(finger);
  // Starts at 1 because each pass needs the point before it; with fewer than two points the drag
  // begins but does not move.
  for (size_t i = 1; i < points.size(); ++i)
    for (int step = 0; step <= 20; ++step) {
      // Splits each stretch into 20 equal moves: from x = 0 to x = 2 the finger goes 0, 0.1, 0.2
      // and so on up to 2. Dividing by 20.0f matters, as integer division would give 0 until the
      // last step.
      finger.position = points[i - 1] + (points[i] - points[i - 1]) * (step / 20.0f);
      drawer.OnDrag(finger);
    }
}

}  // namespace

std::string ScreenPreset::Parse(const std::string& text, ScreenPreset& out) {
  // Filled apart from the caller's preset, so `out` stays untouched when an error is returned.
  ScreenPreset preset;
  std::string rest = text;
  // The language is cut off before the level: "hint:3/en" leaves "hint:3", then "hint" and "3".
  // The other way round, the level text would be "3/en" and fail to parse.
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
  if (screen == Screens().end()) return "unknown screen in \"" + text + "\" (menu, levels, play, hint, pause, settings, line, linehint, linedraw)";
  preset.screen = screen->second;
  // A bare colon, as in "play:", leaves this text empty and keeps the default level 1.
  if (!levelText.empty()) {
    if (!TakesLevel(preset.screen)) return "the screen \"" + rest + "\" takes no level";
    // Parsing has to use up the whole text, so "3x" is refused although 3 was read; a number too
    // large for an int is reported through `error`.
    auto [end, error] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), preset.level);
    bool parsed = error == std::errc() && end == levelText.data() + levelText.size() && preset.level >= 1;
    // Tested first so that a bad draw-line level gets its own message; the check after it then
    // serves the trick levels.
    if (IsDrawLine(preset.screen) && (!parsed || preset.level > Config::LineTopLevel))
      return "the level in \"" + text + "\" is not a draw-line level (1 to 10)";
    if (!parsed || preset.level > Config::MainTopLevel)
      return "the level in \"" + text + "\" is not a trick level (1 to 80)";
  }
  out = preset;
  return "";
}

void ScreenPreset::Apply() const {
  // Set before the panels open, since a panel may read the current language while showing, as
  // SettingPanel does for its label.
  if (setLanguage) LanguageMgr::SetCurrentLanguage(language);
  UIMgr* ui = UIMgr::Instance();
  if (screen == Screen::Menu) {
    ui->ShowUI("MainPanel");
    return;
  }
  if (IsDrawLine(screen)) {
    ApplyDrawLine();
    return;
  }
  // Settings lie over the main menu, so this case returns before the menu is hidden below.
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
  // The hint and pause panels open on top of the game panel, once the level and its player have
  // been set up.
  if (screen == Screen::Hint) ui->ShowUI("HintPanel");
  if (screen == Screen::Pause) ui->ShowUI("StopPanel");
}

void ScreenPreset::ApplyDrawLine() const {
  UIMgr* ui = UIMgr::Instance();
  ui->HideUI("MainPanel");
  GameMgr* game = GameMgr::Instance();
  game->SetGameType(static_cast<int>(GameType::drawline));
  game->GotoLevel(level);
  UIPanelBase* shown = ui->ShowUI("DrawLinePanel");
  engine::GameObject* panel = shown ? &shown->gameObject() : nullptr;
  Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
  engine::GameObject& holder = game->gameObject();
  // Looks for the level's parts on the last child of the game manager's object; with no children
  // the result is null, and the extra steps below are skipped.
  auto* levelParts = holder.childCount() ? holder.GetChild(holder.childCount() - 1)->GetComponent<DrawLineLevels>() : nullptr;
  if (!levelParts || !levelParts->hints || !panel) return;
  if (screen == Screen::LineHint) {
    // As the hint panel does once a hint is granted; the level hides its drawing on its first
    // frame, so the hint comes a moment later.
    auto grant = [](const std::any&) { Dispather::Instance()->TriggerEvent(Config::ShowHint); };
    ScheduleSystem::HandScheduleTask(grant, {}, true, 0.05f);
  }
  if (screen != Screen::LineDraw) return;
  // The hint's own line provides the points that the finger traces.
  auto* drawing = levelParts->hints->GetComponentInChildren<engine::LineRenderer>(true);
  auto* drawer = panel->GetComponentInChildren<LinesDrawer>();
  if (drawing && drawer) DrawWithFinger(*drawer, drawing->WorldPoints());
}

}  // namespace lumatoy
