/*
 * Ends an attempt in one of two ways: contact with an object tagged "Finish" plays the hit sound
 * and moves to the next level, while falling out of the parent's rectangle plays the game-over
 * sound and resets the level.
 */
#include "drawline/draw_line_player.h"

#include "drawline/play_body.h"
#include "engine/physics/collision2d.h"
#include "level/config.h"
#include "level/game_mgr.h"
#include "ui/sound_mgr.h"

namespace lumatoy {

void DrawLinePlayer::Start() {
  m_Rect = &transform();
  m_Panel = transform().parent();
}

void DrawLinePlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag("Finish")) return;
  SoundMgr::PlayAudio(Config::Hit, 1, "wav");
  GameMgr::Instance()->GotoNextLevel();
}

void DrawLinePlayer::Update() {
  if (!m_Rect || !m_Panel || !HasFallenOut(*m_Rect, *m_Panel)) return;
  SoundMgr::PlayAudio(Config::GameOver, 1, "wav");
  GameMgr::Instance()->ResetLevel();
}

}  // namespace lumatoy
