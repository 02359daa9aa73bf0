#pragma once
// One row of the level select: a level number, a lock marker for levels not yet reached, and
// the button that starts the level. The row's PanelItem holds, in order, the number text, the
// lock marker and the button.
#include "engine/core/game_object.h"

namespace engine {
class Button;
}

namespace lumatoy {

class LevelPanel;
class TextLanguage;

class LevelItem {
 public:
  LevelItem(int idx, engine::GameObject* obj, LevelPanel* parent);

  /// Takes the row's parts from its PanelItem and binds its button; false (logged) when the row
  /// template lacks one of them.
  bool Init();
  /// Shows the level of this row on the current page and whether it is locked.
  void Show();
  /// Starts this row's level; a locked row starts nothing.
  void OnClickBtn();
  /// Whether the level of this row has not been reached yet.
  bool IsLocked() const;

  int idx = 0;
  engine::Ref<engine::GameObject> obj;
  LevelPanel* parent = nullptr;
  engine::Ref<engine::GameObject> num;
  engine::Ref<engine::GameObject> lockObj;
  int m_Lv = 0;

 private:
  engine::Ref<engine::Button> m_Btn;
};

}  // namespace lumatoy
