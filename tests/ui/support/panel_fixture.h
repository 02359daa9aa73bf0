#pragma once
// The interface fixture with the game's own panel templates and interface texts (read from the
// source tree), physics, the level components, stand-in level and hero templates, and the
// scene the panels live in: "Canvas" with "Game"/"GameMgr" and "Panels".

#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "level/game_mgr.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_mgr.h"

namespace lumatoy::test {

class PanelFixture : public UiFixture {
 protected:
  PanelFixture();

  /// Shows a panel by name through the panel manager.
  template <class T>
  T* Show(const std::string& name) {
    return dynamic_cast<T*>(ui->ShowUI(name));
  }
  /// The source template of a panel or prefab, as JSON.
  static nlohmann::json SourceTemplate(const std::string& relative);
  /// A stand-in content template for trick level `level` with a "Door" and a "Key" group.
  void WriteLevel(int level);
  /// Presses a bound button as a click would.
  static void Click(engine::Button* button);
  static void Click(const engine::Ref<engine::Button>& button) { Click(button.Get()); }
  /// Enters trick level `level` as a row of the level select does.
  void EnterLevel(int level);
  /// Counts the raises of a main-bus event from now on (in `raised`).
  void Watch(const std::string& name);

  UIMgr* ui = nullptr;
  GameMgr* game = nullptr;
  engine::GameObject* playContainer = nullptr;
  /// The values "StopGame" was raised with.
  std::vector<bool> stopGame;
  std::map<std::string, int> raised;
};

}  // namespace lumatoy::test
