/*
 * Compares the marker with its parent's rectangle on each update and, once it has fallen out,
 * plays the game-over sound and resets the level.
 */
#include "drawline/draw_line_finish.h"

#include "drawline/play_body.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/sound_mgr.h"

namespace lumatoy {

void DrawLineFinish::Start() {
  m_Rect = &transform();
  m_Panel = transform().parent();
}

void DrawLineFinish::Update() {
  if (!m_Rect || !m_Panel || !HasFallenOut(*m_Rect, *m_Panel)) return;
  SoundMgr::PlayAudio(Config::GameOver, 1, "wav");
  GameMgr::Instance()->ResetLevel();
}

}  // namespace lumatoy
