/*
 * Builds a level around one trick text and plays fingers and a hero against it, with the language
 * tables replaced by short ones of known wording. A test calls Write and then Enter, which builds
 * the scene once, sets the language and runs two frames. After that Find, Shown and the touch
 * methods work on the level's objects by name and world position.
 */
#include "level/support/text_trick_fixture.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/prefs_util.h"
#include "level/config.h"
#include "level/on_long_press_btn.h"

namespace lumatoy::test {

namespace {

// One table section with the three language columns; id 111 starts with "[t111]" and "ID=111".
std::string Record(int id, const std::string& chinese, const std::string& english,
                   const std::string& oldChinese) {
  return "[t" + std::to_string(id) + "]\nID=" + std::to_string(id) + "\nChinese=" + chinese +
         "\nEnglish=" + english + "\nOldChinese=" + oldChinese + "\n";
}

// The sentences of levels 11, 33 and 79 sit at the level number plus 100, so level 11 shows record
// 111.
std::string LevelTexts() {
  return Record(111, "拿到钥匙才能开门", "Take the key to open the door", "拿到鑰匙才能開門") +
         Record(113, "4=苹果  7=梨  9=李子  2=无花果  看看  5=猕猴桃",
                "4=apple  7=pear  9=plum  2=fig  look  5=kiwi",
                "4=蘋果  7=梨  9=李子  2=無花果  看看  5=獼猴桃") +
         Record(133, "密码藏在找不到的地方", "The code is in a hidden corner",
                "密碼藏在找不到的地方") +
         Record(144, "这是一个常规的盒子", "This is a mould box", "這是一個常規的盒子") +
         Record(154, "这里没有按钮", "There is no button", "這裡没有按鈕") +
         Record(179, "头顶上有钥匙", "A key above your head", "頭頂上有鑰匙");
}

// Depth-first search that returns the first match and doesn't test `object` itself. Objects
// waiting to be destroyed are skipped, because the content of the level just left can still be
// there under the same names.
engine::GameObject* FindBelow(engine::GameObject& object, const std::string& name) {
  for (const auto& child : object.children()) {
    if (child->destroyPending()) continue;
    if (child->name() == name) return child.get();
    if (engine::GameObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

nlohmann::json TextObject(const std::string& name, const std::string& text, engine::Vec2 position,
                          engine::Vec2 size) {
  return {
      {"name", name},
      {"transform",
       {{"sizeDelta", {size.x, size.y}}, {"anchoredPosition", {position.x, position.y}}}},
      {"components", nlohmann::json::array(
                         {{{"type", "Text"}, {"fields", {{"text", text}, {"raycastTarget", true}}}},
                          {{"type", "BoxCollider2D"},
                           {"fields", {{"isTrigger", true}, {"size", {size.x, size.y}}}}}})}};
}

// The object is named "Sentence" whatever its text, so a level with several trick texts has to
// rename them. A "list" in `fields` is replaced by the references built from the `list` argument.
nlohmann::json TrickText(const std::string& text, engine::Vec2 position,
                         const std::vector<std::string>& list, const nlohmann::json& fields) {
  nlohmann::json object = TextObject("Sentence", text, position);
  nlohmann::json all = fields;
  all["list"] = nlohmann::json::array();
  for (const std::string& path : list) all["list"].push_back({{"ref", "level/" + path}});
  object["components"].push_back({{"type", "TextSpecial"}, {"fields", all}});
  return object;
}

TextTrickFixture::TextTrickFixture() {
  WriteTable("Language_ui.txt", Record(1, "开始", "Start", "開始"));
  WriteTable("Language_level.txt", LevelTexts());
  WriteTable("Language_hint.txt", Record(1, "向右走", "walk right", "向右走"));
  // The language manager is a singleton, so it is reset here and again in the destructor;
  // otherwise texts loaded for one test could serve another.
  LanguageMgr::ResetInstance();
}

TextTrickFixture::~TextTrickFixture() { LanguageMgr::ResetInstance(); }

void TextTrickFixture::Write(int level, const std::vector<nlohmann::json>& objects) {
  WriteLevel(level, GameType::maozi, nlohmann::json(objects));
}

void TextTrickFixture::Enter(int level, Language language) {
  if (!m_Built) Build();
  m_Built = true;
  // Set before GotoLevel so that the texts of the new level start in this language.
  LanguageMgr::SetCurrentLanguage(language);
  PrefsUtil::SetInt(Config::MainMaxLevel, level);
  game().SetGameType(0);
  game().GotoLevel(level);
  Frames(2);
  // Movement is switched on after the entry frames, so a test can walk the hero straight away.
  game().m_CanMove = true;
}

engine::GameObject* TextTrickFixture::Find(const std::string& name) {
  return FindBelow(game().gameObject(), name);
}

std::string TextTrickFixture::Shown(const std::string& name) {
  // The object must exist; one without a Text component gives an empty string.
  auto* text = Find(name)->GetComponent<engine::Text>();
  return text ? text->text() : "";
}

void TextTrickFixture::Press(engine::Vec2 at) {
  input().TouchDown(0, at);
  Frames(1);
}

void TextTrickFixture::Release(engine::Vec2 at) {
  input().TouchUp(0, at);
  Frames(1);
}

void TextTrickFixture::Tap(engine::Vec2 at) {
  Press(at);
  Release(at);
}

void TextTrickFixture::Drag(engine::Vec2 from, const std::vector<engine::Vec2>& path) {
  Press(from);
  for (engine::Vec2 to : path) {
    input().TouchMove(0, to);
    Frames(1);
  }
  // An empty path lifts the finger where it was pressed, which makes the drag a tap.
  Release(path.empty() ? from : path.back());
}

engine::GameObject* TextTrickFixture::HeroAt(engine::Vec2 feet) {
  // The block is 120 high and centred 60 below the feet, so its top is exactly at `feet`.y.
  AddBlock({feet.x, feet.y - 60}, {240, 120});
  return CreateHero(feet);
}

engine::Vec2 TextTrickFixture::AddControl(const std::string& name, engine::Vec2 at) {
  engine::GameObject* control = container()->CreateChild(name);
  control->transform().SetSizeDelta({100, 100});
  control->transform().SetPosition({at.x, at.y, 0});
  // The image gives touches something to hit.
  control->AddComponent<engine::Image>();
  control->AddComponent<OnLongPressBtn>();
  return at;
}

}  // namespace lumatoy::test
