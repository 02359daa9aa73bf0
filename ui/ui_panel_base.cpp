#include "ui/ui_panel_base.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "ui/ui_mgr.h"
#include "ui/ui_mgr_hot.h"

namespace lumatoy {

void UIPanelBase::Show() {
  isHide = false;
  gameObject().SetActive(true);
  gameObject().SetAsLastSibling();
  // A pop-up raised just before a panel opens (a level that cannot load, then the level select)
  // must not end up hidden under it.
  if (engine::GameObject* parent = gameObject().parent()) UIMgrHot::RaiseMessages(*parent);
}

void UIPanelBase::Close() {
  isHide = true;
  gameObject().SetActive(false);
}

void UIPanelBase::HideUI() { UIMgr::Instance()->HideUI(UIPanelName()); }

void UIPanelBase::OnClickBtn(engine::Button* btn, ButtonClick action) {
  if (!btn) {
    engine::Log::Error(UIPanelName() + ": a button to bind is missing from the panel's template");
    return;
  }
  // The button is reached through a Ref: a listener that outlives its button must not touch it.
  engine::Ref<engine::Button> target(btn);
  btn->onClick.AddListener([target, action = std::move(action)] {
    if (target && action) action(target->transform());
  });
}

}  // namespace lumatoy
