#pragma once
// One wheel of a number lock: a clone of the lock's wheel template showing one symbol of the
// level's symbol set. A tap turns it to the next symbol (wrapping to the first) and asks the
// lock to check the combination.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace lumatoy {

class ButtonSpecial;

class Buttons {
 public:
  Buttons(int idx, engine::GameObject* obj, ButtonSpecial* parent);

  /// Takes the text and button from the clone's PanelItem, reads the initial position and the
  /// symbol set, and shows the symbol.
  void Init();
  void OnClickBtn();
  void Show() {}

  int idx = 0;
  engine::Ref<engine::GameObject> obj;
  ButtonSpecial* parent = nullptr;
  engine::Ref<engine::Text> desc;
  int m_Idx = 0;
  std::vector<std::string> numlist;

 private:
  void ShowSymbol();
};

}  // namespace lumatoy
