/*
 * Drives one wheel of a lock: Init binds the clone's text and button and sets the start symbol, a
 * tap advances the index, and the parent lock then checks the combination. m_Idx stays a valid
 * index into numlist as long as the set is not empty; with an empty set no text is set and taps do
 * nothing.
 */
#include "level/buttons.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "level/button_special.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/panel_item.h"

namespace lumatoy {

Buttons::Buttons(int idx, engine::GameObject* obj, ButtonSpecial* parent)
    : idx(idx), obj(obj), parent(parent) {}

void Buttons::Init() {
  GameMgr& game = *GameMgr::Instance();
  auto* item = obj ? obj->GetComponent<PanelItem>() : nullptr;
  if (!item) {
    engine::Log::Error("ButtonSpecial: the wheel template has no PanelItem");
    return;
  }
  if (engine::GameObject* text = item->At(1)) desc = text->GetComponent<engine::Text>();
  // The listener captures this record, so it must be removed before the record is freed.
  if (engine::GameObject* button = item->At(0))
    if (auto* b = button->GetComponent<engine::Button>())
      b->onClick.AddListener([this] { OnClickBtn(); });
  std::optional<std::vector<int>> nums = game.GetLevelNums();
  auto set = Config::PassDic.find(game.GetLevelNumType());
  // A set type missing from PassDic leaves numlist empty; the range test below then logs an error,
  // as 0 >= 0.
  if (set != Config::PassDic.end()) numlist = set->second;
  m_Idx = nums && idx < static_cast<int>(nums->size()) ? (*nums)[static_cast<size_t>(idx)] : 0;
  // A start position outside the set is a table fault; the wheel starts on its first symbol.
  if (m_Idx < 0 || m_Idx >= static_cast<int>(numlist.size())) {
    engine::Log::Error("ButtonSpecial: wheel " + std::to_string(idx) + " of level " +
                       std::to_string(game.m_CurLevel) +
                       " starts outside its symbol set; Level_Num.txt needs mending");
    m_Idx = 0;
  }
  ShowSymbol();
}

void Buttons::OnClickBtn() {
  if (numlist.empty()) return;
  // With the ten digits, index 9 goes to (9 + 1) % 10 = 0.
  m_Idx = (m_Idx + 1) % static_cast<int>(numlist.size());
  ShowSymbol();
  if (parent) parent->CheckUnLock();
}

void Buttons::ShowSymbol() {
  if (desc && m_Idx < static_cast<int>(numlist.size()))
    desc->SetText(numlist[static_cast<size_t>(m_Idx)]);
}

}  // namespace lumatoy
