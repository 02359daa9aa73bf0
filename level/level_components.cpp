/*
 * Hands the component types of the level code to the engine's registry through a single function.
 * It keeps no state: the caller passes the registry in, and each type is registered once, grouped
 * by the kind of work it does. A new component needs both its header among the includes and its
 * own line in the function.
 */
#include "level/level_components.h"

#include "engine/content/component_registry.h"
#include "level/board_special.h"
#include "level/button_special.h"
#include "level/draw_line_mgr.h"
#include "level/game_mgr.h"
#include "level/door_special.h"
#include "level/game_start.h"
#include "level/ground_special.h"
#include "level/key_special.h"
#include "level/level_special.h"
#include "level/nail_special.h"
#include "level/on_long_press_btn.h"
#include "level/player_collider.h"
#include "level/player_control.h"
#include "level/player_foot_collider.h"
#include "level/player_head_collider.h"
#include "level/switch_btn_special.h"
#include "level/text_special.h"
#include "level/ui_special.h"
#include "level/wall_special.h"
#include "level/wind_special.h"

namespace lumatoy {

// Register takes the class as a template argument, so the class must be declared by the headers
// above.
void RegisterLevelComponents(engine::ComponentRegistry& registry) {
  registry.Register<GameMgr>();
  registry.Register<DrawLineMgr>();
  registry.Register<GameStart>();
  // GameStartFoot has no include named after it; its declaration arrives through one of the other
  // headers.
  registry.Register<GameStartFoot>();
  registry.Register<PlayerControl>();
  registry.Register<PlayerCollider>();
  registry.Register<PlayerFootCollider>();
  registry.Register<PlayerHeadCollider>();
  registry.Register<OnLongPressBtn>();
  // Object tricks and the number lock.
  registry.Register<WallSpecial>();
  registry.Register<GroundSpecial>();
  registry.Register<BoardSpecial>();
  registry.Register<KeySpecial>();
  registry.Register<NailSpecial>();
  registry.Register<SwitchBtnSpecial>();
  registry.Register<UISpecial>();
  registry.Register<ButtonSpecial>();
  // Device-sensing tricks.
  registry.Register<LevelSpecial>();
  registry.Register<WindSpecial>();
  registry.Register<DoorSpecial>();
  // Text tricks.
  registry.Register<TextSpecial>();
}

}  // namespace lumatoy
