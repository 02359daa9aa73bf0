/*
 * Adds the interface component classes to the given registry in one call, first the managers and
 * shared elements, then the panels.
 */
#include "ui/game_ui_components.h"

#include "engine/content/component_registry.h"
#include "ui/ad_loaing.h"
#include "ui/back_key.h"
#include "ui/draw_line_panel.h"
#include "ui/exit_panel.h"
#include "ui/game_panel.h"
#include "ui/hint_panel.h"
#include "ui/level_panel.h"
#include "ui/main_panel.h"
#include "ui/message_item.h"
#include "ui/panel_item.h"
#include "ui/size_component.h"
#include "ui/setting_panel.h"
#include "ui/sound_mgr.h"
#include "ui/stop_panel.h"
#include "ui/text_language.h"
#include "ui/ui_bind.h"
#include "ui/ui_mgr.h"
#include "ui/ui_mgr_hot.h"

namespace lumatoy {

// The classes are passed as template arguments, so a new component needs both its header included
// above and a line here. Plain helpers such as IdleHintTip and LanguageMgr are not components and
// stay out.
void RegisterGameUiComponents(engine::ComponentRegistry& registry) {
  registry.Register<UIMgr>();
  registry.Register<UIMgrHot>();
  registry.Register<BackKey>();
  registry.Register<MessageItem>();
  registry.Register<SizeComponent>();
  registry.Register<ADLoaing>();
  registry.Register<PanelItem>();
  registry.Register<UIBind>();
  registry.Register<TextLanguage>();
  registry.Register<SoundMgr>();
  // Panels.
  registry.Register<MainPanel>();
  registry.Register<ExitPanel>();
  registry.Register<LevelPanel>();
  registry.Register<GamePanel>();
  registry.Register<DrawLinePanel>();
  registry.Register<HintPanel>();
  registry.Register<StopPanel>();
  registry.Register<SettingPanel>();
}

}  // namespace lumatoy
