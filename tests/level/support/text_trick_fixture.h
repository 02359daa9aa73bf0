#pragma once
// A trick level whose "level" node holds the text "Sentence" with TextSpecial (and any other
// objects the trick links), in the real game scene with the three language tables: the level
// texts the tricks rewrite (111, 133, 144, 154, 179) and an equation list (113).

#include <string>
#include <vector>

#include "level/support/game_fixture.h"
#include "level/text_special.h"
#include "ui/language_mgr.h"

namespace lumatoy::test {

using Language = LanguageMgr::LanguageEnum;

/// A template object: a text of `size` that takes pointer presses, with a sensor box of its
/// size, at `position` in the level node.
nlohmann::json TextObject(const std::string& name, const std::string& text, engine::Vec2 position,
                          engine::Vec2 size = {400, 72});
/// The trick text "Sentence" with TextSpecial linked to `list` (paths below the level node).
nlohmann::json TrickText(const std::string& text, engine::Vec2 position,
                         const std::vector<std::string>& list = {},
                         const nlohmann::json& fields = nlohmann::json::object());

class TextTrickFixture : public GameFixture {
 protected:
  TextTrickFixture();
  ~TextTrickFixture() override;

  /// Writes `level` with `objects` in its level node.
  void Write(int level, const std::vector<nlohmann::json>& objects);
  /// Builds the scene once, switches to `language` and enters `level` (written before).
  void Enter(int level, Language language = Language::English);
  /// An object of the current level content by name (nullptr when there is none).
  engine::GameObject* Find(const std::string& name);
  TextSpecial& trick() { return *Find("Sentence")->GetComponent<TextSpecial>(); }
  std::string Shown(const std::string& name = "Sentence");
  engine::Vec2 At(const std::string& name) { return Find(name)->transform().position().xy(); }
  bool DoorOpen() { return !game().FindGroup("Door")->activeSelf(); }
  bool KeyShown() { return game().FindGroup("Key")->activeSelf(); }

  void Press(engine::Vec2 at);
  void Release(engine::Vec2 at);
  /// A finger pressed at `from`, moved through `path` (one move per frame), then lifted.
  void Drag(engine::Vec2 from, const std::vector<engine::Vec2>& path);
  /// The hero standing on a block whose top is at `feet`.y, centred at `feet`.x.
  engine::GameObject* HeroAt(engine::Vec2 feet);
  /// An on-screen hero control (an image with OnLongPressBtn) called `name` at `at`.
  engine::Vec2 AddControl(const std::string& name, engine::Vec2 at);
  void Tap(engine::Vec2 at);

 private:
  bool m_Built = false;
};

}  // namespace lumatoy::test
