/*
 * Caches the level number once on waking and gates both handlers on it, so on levels other than 29
 * and 59 this component ignores taps and touches alike.
 */
#include "level/nail_special.h"

#include "foundation/dispather.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "level/trick_util.h"

namespace lumatoy {

void NailSpecial::Awake() { m_CurLevel = GameMgr::Instance()->m_CurLevel; }

void NailSpecial::OnPointerClick(engine::PointerEventData&) {
  if (m_CurLevel == 29) gameObject().SetActive(false);
}

void NailSpecial::OnTriggerEnter2D(engine::Collider2D* other) {
  if (m_CurLevel != 59 || !TrickUtil::Touches(other, TrickUtil::kPlayer)) return;
  Dispather::Instance()->TriggerEvent(Config::ChangeAlpha);
  TrickUtil::SetImageAlpha(gameObject(), 0.5f);
}

}  // namespace lumatoy
