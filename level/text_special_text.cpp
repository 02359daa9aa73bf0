// What the trick texts show and what walking into them does: words blanked out, codes drawn
// and revealed, numbers counted up by the hero controls.

#include "engine/ui/text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "level/game_mgr.h"
#include "level/text_special.h"
#include "level/text_special_strings.h"
#include "ui/language_mgr.h"
#include "ui/text_language.h"

namespace lumatoy {

namespace {

/// The word for key in the three languages, as the texts of levels 11 and 79 write it.
std::string WithoutKeyWord(std::string text) {
  // Each pass works on the result of the one before, so one loop serves all languages; a spelling
  // that does not occur leaves the text unchanged.
  for (const char* word : {"钥匙", "鑰匙", "key"})
    text = TextSpecialStrings::ReplaceAll(text, word, "      ");
  return text;
}

/// The text a source object shows in the current language: through its localization binding
/// when it has one (its own first frame may not have come yet), else its text as it stands.
std::string SourceText(const engine::GameObject& source) {
  if (auto* language = source.GetComponent<TextLanguage>()) {
    // A binding without arguments passes a null pointer. When Compose yields nothing, control
    // falls through to the plain Text component, and without that the result is an empty string.
    const std::vector<std::string>* args = language->m_Args ? &*language->m_Args : nullptr;
    if (std::optional<std::string> text =
            language->Compose(language->LanguageID, language->LanguageType, args))
      return *text;
  }
  auto* text = source.GetComponent<engine::Text>();
  return text ? text->text() : std::string();
}

}  // namespace

engine::Text* TextSpecial::OwnText() const { return gameObject().GetComponent<engine::Text>(); }

void TextSpecial::ShowText(const std::string& text) const {
  if (engine::Text* own = OwnText()) own->SetText(text);
}

void TextSpecial::BindLevelText(int id) const {
  if (auto* language = gameObject().GetComponent<TextLanguage>())
    language->SetText(id, LanguageMgr::kLevelType);
  else
    ShowText(LanguageMgr::GetLevelLanguageText(id));
}

void TextSpecial::DrawEquationLabels() {
  engine::GameObject* source = Linked(0);
  if (!source) return;
  std::vector<TextSpecialStrings::Equation> pieces =
      TextSpecialStrings::Equations(SourceText(*source));
  // Too few pieces are logged but do not stop the draw: the loop below takes what there is, and
  // ansList receives correspondingly fewer numbers.
  if (pieces.size() < 3)
    engine::Log::Error(
        "TextSpecial: level 13 needs three \"number=label\" pieces in its source text, found " +
        std::to_string(pieces.size()));
  engine::Random& random = engine().random();
  std::string display;
  for (int drawn = 0; drawn < 3 && !pieces.empty(); ++drawn) {
    // The draw is limited to the first three remaining pieces, and erasing the chosen one prevents
    // repeats. Drawing B, C, A from "1=A  2=B  3=C" shows "B  C  A" and appends 2, 3, 1 to
    // ansList, so labels and answers stay in the same order. With more than three pieces, each
    // erase moves a later one into reach.
    int from = static_cast<int>(std::min<size_t>(3, pieces.size()));
    auto it = pieces.begin() + random.Range(0, from - 1);
    display += it->label + "  ";
    ansList.push_back(it->number);
    pieces.erase(it);
  }
  // Every label brought two trailing blanks, and the last pair is cut off. The size test keeps the
  // subtraction from wrapping around when nothing was drawn.
  if (display.size() >= 2) display.resize(display.size() - 2);
  ShowText(display);
  PublishAnswers();
}

void TextSpecial::ShowOffsetCode() {
  int offset = engine().random().Range(3, 6);
  ShowText(std::to_string(offset));
  std::optional<std::vector<int>> nums = GameMgr::Instance()->GetLevelNums();
  if (!nums) engine::Log::Error("TextSpecial: level 64 has no row in the number-lock table");
  // The text shows just the offset, while the answers are the table's numbers raised by it: offset
  // 4 with a row of 1, 2, 3 appends 5, 6, 7. Without a row nothing is appended, yet the answers
  // are still published.
  for (int num : nums.value_or(std::vector<int>{})) ansList.push_back(num + offset);
  PublishAnswers();
}

void TextSpecial::RevealHiddenObject() {
  std::string text = LanguageMgr::GetLevelLanguageText(144);
  for (const char* word : {"常规", "常規", "mould"})
    text = TextSpecialStrings::ReplaceAll(text, word, "      ");
  ShowText(text);
  engine::GameObject* hidden = Linked(0);
  if (!hidden) return;
  auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  // The hidden object takes the text's world position, shifted in x by the collider's offset.
  // ChangeLanguage sets that offset on level 44, to 155 in English and -64 otherwise, so the place
  // depends on the language. It is moved before it is activated, so it does not show at its old
  // place.
  engine::Vec3 at = transform().position();
  at.x += box ? box->offset().x : 0;
  hidden->transform().SetPosition(at);
  hidden->SetActive(true);
}

void TextSpecial::ShowCodeInText() {
  // The digits are joined without separators behind three blanks, so 4, 0, 7 becomes "   407".
  std::string code = "   ";
  for (int digit : ansList) code += std::to_string(digit);
  // The sentence is fetched afresh on every call, so the repeated calls from OnTriggerStay2D give
  // the same text instead of building on an already replaced one.
  std::string text = LanguageMgr::GetLevelLanguageText(133);
  for (const char* phrase : {"找不到的地方", "a hidden corner"})
    text = TextSpecialStrings::ReplaceAll(text, phrase, code);
  ShowText(text);
}

void TextSpecial::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject& object = other->gameObject();
  if (object.CompareTag("Player")) {
    OnPlayerEnter(object);
  } else if (object.CompareTag("PlayerHead")) {
    // On other levels a head contact ends here; the door test below is reached just by objects
    // with neither hero tag.
    if (m_CurLevel != 79) return;
    ShowText(WithoutKeyWord(LanguageMgr::GetLevelLanguageText(179)));
    if (engine::GameObject* hidden = Linked(0)) hidden->SetActive(true);
  } else if (m_CurLevel == 53 && object.name().find("Door") != std::string::npos) {
    // The dragged word was dropped into the door.
    gameObject().SetActive(false);
    GameMgr::Instance()->OpenDoor(true);
  }
}

void TextSpecial::OnPlayerEnter(engine::GameObject& player) {
  GameMgr& game = *GameMgr::Instance();
  switch (m_CurLevel) {
    case 11:
      ShowText(WithoutKeyWord(LanguageMgr::GetLevelLanguageText(111)));
      game.OpenDoor(false);
      break;
    case 35:
      game.GotoNextLevel();
      break;
    case 60:
      game.m_CanJump = GameMgr::kUnlimitedJumps;
      gameObject().SetActive(false);
      break;
    case 63: {
      bool big = gameObject().CompareTag("Big");
      // The text's own tag picks the size, and a text with neither tag has no effect and stays
      // visible.
      if (!big && !gameObject().CompareTag("Small")) break;
      engine::GameObject* hero = game.m_Player ? game.m_Player.Get() : &player;
      float scale = big ? 2.0f : 1.0f;
      // The scale is set, not multiplied, so touching a second "Big" text leaves the hero at 2
      // rather than 4.
      hero->transform().SetLocalScale({scale, scale, scale});
      gameObject().SetActive(false);
      break;
    }
    default:
      break;
  }
}

void TextSpecial::OnTriggerStay2D(engine::Collider2D* other) {
  if (m_CurLevel == 33 && other && other->gameObject().CompareTag("Player")) ShowCodeInText();
}

void TextSpecial::OnTriggerExit2D(engine::Collider2D*) {
  // Whichever collider leaves, the sentence is bound again. If the hero is still inside, the next
  // stay event writes the code back in.
  if (m_CurLevel == 33) BindLevelText(133);
}

void TextSpecial::PlayerMove(int idx) {
  if (m_CurLevel == 15) CountUp(idx);
}

void TextSpecial::CountUp(int idx) {
  engine::Text* own = OwnText();
  // The text itself is the counter: it is parsed, one number is raised and the result is written
  // back, so anything that rewrites the text also resets the count. ParseEquals runs only with a
  // Text present, so own is not null once numbers holds a value.
  std::optional<std::vector<int>> numbers =
      own ? TextSpecialStrings::ParseEquals(own->text()) : std::nullopt;
  if (!numbers || idx < 0 || idx >= 3) {
    engine::Log::Error(
        "TextSpecial: level 15 counts three numbers joined by \"=\" with a control 0..2");
    return;
  }
  ++(*numbers)[idx];
  const std::vector<int>& n = *numbers;
  own->SetText(std::to_string(n[0]) + "=" + std::to_string(n[1]) + "=" + std::to_string(n[2]));
  GameMgr& game = *GameMgr::Instance();
  // The door is set after every count, so it can close again: "1=2=2" with control 0 becomes
  // "2=2=2" and opens it, and control 1 then gives "2=3=2" and closes it.
  if (n[0] == n[1] && n[1] == n[2])
    game.OpenDoor(true);
  else
    game.CloseDoor();
}

void TextSpecial::OnClickBtn(engine::GameObject* btn) {
  GameMgr& game = *GameMgr::Instance();
  if (m_CurLevel == 23) {
    game.OpenDoor(true);
  } else if (m_CurLevel == 54) {
    std::string text =
        TextSpecialStrings::ReplaceAll(LanguageMgr::GetLevelLanguageText(154), "没", "   ");
    // The second replacement takes the result of the first, so one path covers both languages.
    ShowText(TextSpecialStrings::ReplaceAll(text, "no", "    "));
    game.OpenDoor(true);
  }
  // The clicked clone is hidden on any level, which also keeps it from being clicked twice.
  if (btn) btn->SetActive(false);
}

}  // namespace lumatoy
