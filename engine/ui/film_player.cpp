/*
 * Plays a film as a small state machine that Update drives: idle, waiting for the decoders, or
 * open. Play opens the film at once or leaves a waiting flag for Update to act on. Once a decoder
 * exists, Update advances the clock, pulls frames through a pending and a latest slot, and passes
 * the newest due one to Show. The Image is hidden while waiting and returns with the first
 * uploaded frame, on a failed open, or on Stop.
 */
#include "engine/ui/film_player.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool FilmPlayer::Play() {
  Stop();
  auto* decoders = engine().GetSystem<FilmDecoders>();
  if (decoders && !decoders->Ready()) {
    m_WaitingForDecoders = true;
    HideImage();  // an empty image would cover the screen with its colour
    return true;
  }
  return Open(decoders);
}

void FilmPlayer::HideImage() {
  auto* image = gameObject().GetComponent<Image>();
  if (!image || !image->enabled()) return;
  image->SetEnabled(false);
  // Set only when this player did the hiding, so RestoreImage never enables an Image that was
  // already off.
  m_ImageHidden = true;
}

void FilmPlayer::RestoreImage() {
  if (!m_ImageHidden) return;
  m_ImageHidden = false;
  if (auto* image = gameObject().GetComponent<Image>()) image->SetEnabled(true);
}

bool FilmPlayer::Open(FilmDecoders* decoders) {
  m_WaitingForDecoders = false;
  std::string error = "no film decoder is installed";
  if (decoders) m_Decoder = decoders->Open(url, error);
  if (!m_Decoder) {
    RestoreImage();
    Log::Warning("film " + url + " cannot be played: " + error);
    if (finished) finished();
    return false;
  }
  // The object's address keeps the names of two living players apart, so neither draws over the
  // other's sprite.
  m_Sprite = "__film_" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
  m_Clock = 0;
  m_FramesShown = 0;
  m_HasPending = false;
  if (prepared) prepared(m_Decoder->Length());
  return true;
}

void FilmPlayer::Stop() {
  m_Decoder.reset();
  m_HasPending = false;
  m_WaitingForDecoders = false;
  RestoreImage();
}

void FilmPlayer::Update() {
  if (m_WaitingForDecoders) {
    auto* decoders = engine().GetSystem<FilmDecoders>();
    if (decoders && !decoders->Ready()) return;
    if (!Open(decoders)) return;
  }
  if (!m_Decoder) return;
  m_Clock += engine().time().unscaledDeltaTime();
  // Shows the latest frame that is due; frames the clock has already passed are skipped.
  bool due = false;
  // With the clock at 0.10 and frames at 0.04, 0.08 and 0.12, the first two are taken, 0.08 is
  // shown and 0.12 stays pending for a later update.
  while (true) {
    if (!m_HasPending) {
      if (!m_Decoder->NextFrame(m_Pending)) {
        if (due) Show(m_Latest);
        return End();  // the last frame shown stays on the image
      }
      m_HasPending = true;
    }
    if (m_Pending.time > m_Clock) break;
    std::swap(m_Latest, m_Pending);
    m_HasPending = false;
    due = true;
  }
  if (due) Show(m_Latest);
}

void FilmPlayer::Show(const FilmFrame& frame) {
  if (frame.rgba.empty()) return;
  ++m_FramesShown;
  if (!UiSystem::SpritesOf(engine()).SetSpritePixels(m_Sprite, frame.width, frame.height,
                                                     frame.rgba))
    return;
  if (auto* image = gameObject().GetComponent<Image>()) image->SetSprite(m_Sprite);
  RestoreImage();
}

void FilmPlayer::End() {
  // Released before the callback, so a film that `finished` starts through Play keeps its new
  // decoder.
  m_Decoder.reset();
  if (finished) finished();
}

}  // namespace engine
