// The packaged trick levels as a player first sees them, in every language: each text fits its
// rectangle with the real font (best-fit texts at or above their smallest size), Chinese lines
// never begin with a closing mark, English words are not cut in two, a text's collider lies on
// its words, every hint fits the hint panel at the panel's own text size, and the hero's start
// and the doors stay clear of the on-screen controls and the top-right buttons. Every fault of
// every level is listed at once.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/font_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "level/game_type.h"
#include "ui/hint_panel.h"
#include "ui/language_mgr.h"
#include "ui/text_language.h"
#include "ui/ui_mgr.h"
#include "walkthrough/support/game_runner.h"

namespace lumatoy::test {
namespace {

using Language = LanguageMgr::LanguageEnum;

// The name serves only to label faults; the enum value is what selects the language and the checks
// that depend on it.
struct LanguageCase {
  Language language;
  const char* name;
};
// Some checks run in one language only, to report once: the hint count under Chinese, the
// placement of hero and doors under English. Dropping either row drops its check as well.
constexpr LanguageCase kLanguages[] = {
    {Language::Chinese, "Chinese"}, {Language::OldChinese, "OldChinese"}, {Language::English, "English"}};

// Ends with a slash so that a control's name or "Caption/Text" can be appended directly.
constexpr const char* kGamePanel = "Canvas/Panels/GamePanel/";
constexpr const char* kControls[] = {"btn_Left", "btn_Right", "btn_Jump", "btn_Reset", "btn_Stop", "btn_Hint"};

/// Lines of a text as drawn, with their widths and the line pitch, in the text's local units.
struct Block {
  // lines and widths run in parallel: widths[i] belongs to lines[i], blank lines included.
  std::vector<std::string> lines;
  std::vector<float> widths;
  float pitch = 0;
  int size = 0;
  float widest() const { return widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()); }
  float height() const { return pitch * lines.size(); }
};

// Measures the text in its present state, so the words and the language must be set before the
// call. Widths are taken at the effective size, the one left after best fit, not at the nominal
// font size.
Block LayOut(engine::Engine& engine, engine::Text& text) {
  engine::FontLibrary& fonts = engine::UiSystem::FontsOf(engine);
  Block b;
  b.size = text.EffectiveFontSize();
  b.lines = text.Lines();
  std::string font = fonts.Resolve(text.font());
  for (const std::string& line : b.lines) b.widths.push_back(fonts.MeasureWidth(font, b.size, line));
  // The preferred height shared out over the lines: 90 units for 3 lines give a pitch of 30, and
  // height() multiplies back to 90. With no lines the pitch stays 0, which avoids a division by
  // zero.
  b.pitch = b.lines.empty() ? 0 : text.PreferredSize().y / b.lines.size();
  return b;
}

// Transforms all four corners rather than two, because under a rotation any corner may become the
// outermost. The result is the upright box around them, so for a rotated object it is larger than
// the object itself.
engine::Rect WorldBounds(const engine::Transform& t, engine::Rect local) {
  engine::Affine2D world = t.LocalToWorldMatrix();
  engine::Vec2 corners[4] = {{local.x, local.y},
                             {local.x + local.width, local.y},
                             {local.x, local.y + local.height},
                             {local.x + local.width, local.y + local.height}};
  // The limits start inside out so that the first corner replaces all four; this holds for
  // coordinates within a billion units of the origin.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (engine::Vec2 c : corners) {
    engine::Vec2 p = world.Apply(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rect WorldRect(const engine::Transform& t) { return WorldBounds(t, t.rect()); }

// Strict comparisons: boxes that only touch do not overlap. One spanning 0 to 10 and one starting
// at 10 fail on 10 < 10.
bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The margin widens the rectangle on every side, and its edges count as inside.
bool Contains(engine::Rect r, engine::Vec2 p, float margin) {
  return p.x >= r.x - margin && p.x <= r.x + r.width + margin && p.y >= r.y - margin && p.y <= r.y + r.height + margin;
}

/// World boxes of the drawn lines, placed as Text::Draw places them.
std::vector<engine::Rect> LineBoxes(engine::Text& text, const Block& b) {
  const engine::Transform& t = text.gameObject().transform();
  engine::Rect r = t.rect();
  // y grows upwards, so the block hangs down from top. In a rectangle from 0 to 100 with a block
  // 60 high and a factor of 0.5, top is 100 - 40 * 0.5 = 80 and the lines fill 80 down to 20.
  float top = r.y + r.height - (r.height - b.height()) * engine::AnchorFromTop(text.alignment());
  std::vector<engine::Rect> boxes;
  for (size_t i = 0; i < b.lines.size(); ++i) {
    // A blank line gets no box, yet i still advances, so the lines after it keep their height.
    if (b.lines[i].empty()) continue;
    float x = r.x + (r.width - b.widths[i]) * engine::AnchorX(text.alignment());
    boxes.push_back(WorldBounds(t, {x, top - b.pitch * (i + 1), b.widths[i], b.pitch}));
  }
  return boxes;
}

// An empty line yields 0, which is in neither list of marks in CheckText, so blank lines raise no
// fault there.
char32_t FirstCodePoint(const std::string& s) {
  size_t pos = 0;
  return s.empty() ? 0 : engine::NextCodePoint(s, pos);
}
char32_t LastCodePoint(const std::string& s) {
  char32_t last = 0;
  // Decodes from the front because a character may take several bytes; the last byte alone would
  // not identify it.
  for (size_t pos = 0; pos < s.size();) last = engine::NextCodePoint(s, pos);
  return last;
}
// The cast is required: isalnum is undefined for negative char values, which bytes of non-ASCII
// text can be. The apostrophe counts as part of a word, so a break inside "don't" is a cut.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '\''; }

/// The first line break that falls inside a word of `source`, or "".
std::string WordCutIn(const std::string& source, const std::vector<std::string>& lines) {
  // pos moves past each line found, so a repeated word is matched at its own place. For "the cat"
  // drawn as "the ca" and "t", pos becomes 6, 'a' and 't' are both word characters, and "the ca|t"
  // is returned. Broken after "the", the next source character is a space and nothing is reported.
  size_t pos = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    size_t at = source.find(lines[i], pos);
    // A blank line, or one that does not occur verbatim in the source, is passed over and leaves
    // pos where it was.
    if (lines[i].empty() || at == std::string::npos) continue;
    pos = at + lines[i].size();
    if (pos < source.size() && IsWordChar(lines[i].back()) && IsWordChar(source[pos]))
      return lines[i] + "|" + lines[i + 1];
  }
  return "";
}

std::string Quoted(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += (all.empty() ? "\"" : " / \"") + l + "\"";
  return all;
}

// An inactive object ends the descent, so testing activeSelf at each step also rules out doorways
// under an inactive parent.
void CollectDoorways(engine::GameObject& object, std::vector<engine::Rect>& out) {
  if (!object.activeSelf()) return;
  // A prefix test: rfind limited to position 0 matches only names that begin with "Doorway",
  // whatever follows.
  if (object.name().rfind("Doorway", 0) == 0) out.push_back(WorldRect(object.transform()));
  for (auto& child : object.children()) CollectDoorways(*child, out);
}

// Gathers faults as strings instead of failing on the spot, so one run covers all levels and
// languages; the test reads faults() at the end. The checks drive the live game through the runner
// and depend on its current language and panels.
class ContentCheck {
 public:
  explicit ContentCheck(GameRunner& runner) : m_Runner(runner) {}

  void Fault(const std::string& where, const std::string& what) { m_Faults.push_back(where + ": " + what); }
  const std::vector<std::string>& faults() const { return m_Faults; }

  /// A text as shown now: it fits its rectangle and breaks its lines properly.
  void CheckText(const std::string& where, engine::Text& text, Language language) {
    if (text.text().empty()) return;
    // Returns at once, since the layout of a placeholder says nothing about the real words.
    if (text.text().rfind(LanguageMgr::NoID, 0) == 0) return Fault(where, "missing text \"" + text.text() + "\"");
    Block b = LayOut(m_Runner.engine(), text);
    engine::Vec2 box = text.gameObject().transform().size();
    std::string shown = Quoted(b.lines) + " at size " + std::to_string(b.size);
    // Both sides are in the text's local units, so scaling does not matter. The half unit absorbs
    // rounding: a box 100 wide accepts 100.5 but not 100.6.
    if (b.widest() > box.x + 0.5f || b.height() > box.y + 0.5f)
      Fault(where, shown + " needs " + std::to_string(int(b.widest() + 0.5f)) + " x " +
                       std::to_string(int(b.height() + 0.5f)) + " in a box of " + std::to_string(int(box.x)) +
                       " x " + std::to_string(int(box.y)));
    if (language == Language::English) {
      if (std::string cut = WordCutIn(text.text(), b.lines); !cut.empty()) Fault(where, "a word cut in two: " + cut);
      return;
    }
    static const std::u32string closing = U"，。、；：？！）」』】》”’…";
    static const std::u32string opening = U"（「『【《“‘";
    for (const std::string& line : b.lines) {
      if (closing.find(FirstCodePoint(line)) != std::u32string::npos)
        Fault(where, "a line begins with a closing mark: " + shown);
      if (opening.find(LastCodePoint(line)) != std::u32string::npos)
        Fault(where, "a line ends with an opening mark: " + shown);
    }
  }

  /// A text's box collider stands on its words (its centre on a drawn line).
  void CheckCollider(const std::string& where, engine::Text& text) {
    if (text.text().empty()) return;
    Block b = LayOut(m_Runner.engine(), text);
    std::vector<engine::Rect> lines = LineBoxes(text, b);
    // Each enabled collider is judged by itself; a text without one passes. Collider and line
    // boxes are compared in world units, with 8 units of slack around a line.
    for (auto* collider : text.gameObject().GetComponents<engine::BoxCollider2D>()) {
      if (!collider->enabled()) continue;
      engine::Rect c = collider->bounds();
      engine::Vec2 centre{c.x + c.width / 2, c.y + c.height / 2};
      bool onWords = std::any_of(lines.begin(), lines.end(), [&](engine::Rect l) { return Contains(l, centre, 8); });
      if (!onWords)
        Fault(where, "its collider (centre " + std::to_string(int(centre.x)) + "," + std::to_string(int(centre.y)) +
                         ") is off the words " + Quoted(b.lines));
    }
  }

  void CheckLevelTexts(const std::string& where, engine::GameObject& level, Language language) {
    for (engine::Text* text : level.GetComponentsInChildren<engine::Text>(true)) {
      // Texts not shown yet still show their words in this language once they appear.
      if (!text->gameObject().activeInHierarchy())
        if (auto* localized = text->gameObject().GetComponent<TextLanguage>()) localized->UpdateText();
      // Drops the level's own path and the slash after it, which relies on the text sitting below
      // the level node.
      std::string at = where + " text " + text->gameObject().Path().substr(level.Path().size() + 1);
      CheckText(at, *text, language);
      if (text->gameObject().activeInHierarchy()) CheckCollider(at, *text);
    }
  }

  /// The hero's start and the doors, on the first frame, clear of the controls; a doorway
  /// stands behind every door.
  void CheckPlacement(const std::string& where, engine::GameObject& level) {
    // The controls are read from the game panel, so CheckLevel shows it first; a control that is
    // not found is left out of the comparison.
    std::vector<std::pair<std::string, engine::Rect>> controls;
    for (const char* name : kControls)
      if (engine::GameObject* control = m_Runner.Find(std::string(kGamePanel) + name))
        controls.emplace_back(name, WorldRect(control->transform()));
    auto clear = [&](const std::string& what, engine::Rect r) {
      for (auto& [name, rect] : controls)
        if (Overlap(r, rect)) Fault(where, what + " lies under " + name);
    };
    if (engine::GameObject* hero = m_Runner.hero())
      clear("the hero's start", WorldRect(hero->transform()));
    else
      Fault(where, "no hero");
    // Doors come from the game's group, doorways from the level's tree, and the two are matched by
    // position alone. A level without the group ends here with no fault.
    engine::GameObject* doors = m_Runner.game().FindGroup("Door");
    if (!doors) return;
    std::vector<engine::Rect> doorways;
    CollectDoorways(level, doorways);
    for (auto& door : doors->children()) {
      if (!door->activeSelf()) continue;
      engine::Rect r = WorldRect(door->transform());
      engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
      clear("the door " + door->name(), r);
      // The door's centre must lie in a doorway's rectangle, give or take 1 unit; full coverage is
      // not required.
      if (std::none_of(doorways.begin(), doorways.end(), [&](engine::Rect d) { return Contains(d, centre, 1); }))
        Fault(where, "no open doorway behind the door " + door->name());
    }
  }

  /// Every hint of every level in the hint panel's description at the panel's text size.
  void CheckHints(Language language, const char* languageName) {
    GameMgr& game = m_Runner.game();
    // The panel is shown and given a frame before its description is used. A failed ASSERT below
    // leaves only this function, and the test goes on with the next language.
    UIMgr::Instance()->ShowUI("HintPanel");
    m_Runner.Frames(1);
    auto* panel = m_Runner.engine().Find("Canvas/Panels/HintPanel")->GetComponent<HintPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->txtDesc && panel->txtDesc->Text());
    engine::Text& desc = *panel->txtDesc->Text();
    for (int level = 1; level <= Config::MainTopLevel; ++level) {
      std::string where = "level " + std::to_string(level) + " " + languageName;
      std::vector<int> hints = game.m_Hint->HasID(level) ? game.m_Hint->GetHints(level).value_or(std::vector<int>{})
                                                         : std::vector<int>{};
      // The count does not depend on the language, so it is checked in one pass only. Both 0 and 4
      // hints are faults.
      if (language == Language::Chinese && (hints.empty() || hints.size() > 3))
        Fault("level " + std::to_string(level), std::to_string(hints.size()) + " hints (1 to 3 wanted)");
      for (int id : hints) {
        panel->txtDesc->SetText(id, LanguageMgr::kHintType);
        std::string at = where + " hint " + std::to_string(id);
        CheckText(at, desc, language);
        // CheckText accepts a best-fit text that shrank until it fitted, so shrinking is tested
        // separately here.
        if (desc.EffectiveFontSize() < desc.fontSize())
          Fault(at, "shrinks to size " + std::to_string(desc.EffectiveFontSize()) + " below the panel's " +
                        std::to_string(desc.fontSize()));
      }
    }
    // Hidden again so that the next language's levels are not checked with this panel open.
    UIMgr::Instance()->HideUI("HintPanel");
    m_Runner.Frames(1);
  }

  /// Enters `level` as a level row does and checks what the first frame shows.
  void CheckLevel(int level, Language language, const char* languageName) {
    GameMgr& game = m_Runner.game();
    game.GotoLevel(level);
    // Once shown, the panel stays for every level, as when the game moves on by itself.
    if (!m_Runner.PanelShown("GamePanel")) UIMgr::Instance()->ShowUI("GamePanel");
    // Sent after the level is entered and the panel is up; the frames that follow run before
    // anything is read.
    Dispather::Instance()->TriggerEvent(Config::CreatePlayer);
    m_Runner.Frames(2);
    std::string where = "level " + std::to_string(level) + " " + languageName;
    // The node's name is built from the level the game reports as current, not from the one
    // requested.
    engine::GameObject* node = m_Runner.engine().Find(game.gameObject().Path() + "/main_level_" +
                                                      std::to_string(game.m_CurLevel));
    if (!node) return Fault(where, "not entered");
    CheckLevelTexts(where, *node, language);
    if (auto* caption = m_Runner.Find(std::string(kGamePanel) + "Caption/Text"))
      CheckText(where + " caption", *caption->GetComponent<engine::Text>(), language);
    // Positions are checked in one language only, or each fault would be listed three times.
    if (language == Language::English) CheckPlacement(where, *node);
  }

 private:
  GameRunner& m_Runner;
  std::vector<std::string> m_Faults;
};

TEST(LevelContent, EveryLevelReadsWellInEveryLanguageAndKeepsClearOfTheControls) {
  GameRunner runner;
  // Comes before the launch, and the widths and line breaks checked later rest on it.
  runner.MeasureWithRealFonts();
  runner.Launch();
  GameMgr& game = runner.game();
  game.SetGameType(static_cast<int>(GameType::maozi));
  UIMgr::Instance()->HideUI("MainPanel");
  ContentCheck check(runner);
  std::vector<int> levels;
  for (int level = 1; level <= Config::MainTopLevel; ++level) levels.push_back(level);
  // The loop above stops at MainTopLevel, so the end level is added by hand; CheckHints does not
  // cover it.
  levels.push_back(Config::EndLevel);
  for (const LanguageCase& lang : kLanguages) {
    // Set before the levels are entered, so that their texts are read in this language.
    LanguageMgr::SetCurrentLanguage(lang.language);
    for (int level : levels) check.CheckLevel(level, lang.language, lang.name);
    check.CheckHints(lang.language, lang.name);
  }
  std::string list;
  for (const std::string& fault : check.faults()) list += "\n  " + fault;
  EXPECT_TRUE(check.faults().empty()) << check.faults().size() << " faults:" << list;
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(runner.errors().empty()) << runner.errors().front();
}

}  // namespace
}  // namespace lumatoy::test
