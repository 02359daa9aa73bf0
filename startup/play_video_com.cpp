/*
 * Plays the intro film against a countdown held in m_VideoLength. Start sets a provisional limit,
 * the player's prepared callback replaces it with the real length, and Update counts it down and
 * calls End below zero. A tap or the film's finish merely zeroes the countdown, so the closing
 * work happens in one place.
 */
#include "startup/play_video_com.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "foundation/ui_dispatcher.h"

namespace lumatoy {

void PlayVideoCom::Start() {
  m_VideoLength = 10;
  if (PrefsUtil::GetString(PrefsKeys::Guide_PlayVideo, "false") == "true") {
    m_VideoLength = 0;
    engine().Destroy(&gameObject());
    // Keeps Update from running End, so a skipped film raises no event.
    m_Ended = true;
    return;
  }
  auto* paths = engine().GetSystem<engine::Paths>();
  if (videoPlayer && paths) {
    videoPlayer->url = paths->contentDir() + "/" + kFilmFile;
    videoPlayer->prepared = [this](double length) { OnPrepared(length); };
    videoPlayer->finished = [this] { m_VideoLength = 0; };
    // Remembers that a film was started; End raises PlayVideoComplete only then.
    m_Point = true;
    videoPlayer->Play();
  }
  // Stored as the film starts, not when it ends, so quitting halfway still counts as seen.
  PrefsUtil::SetString(PrefsKeys::Guide_PlayVideo, "true");
  engine().DontDestroyOnLoad(&gameObject());
}

void PlayVideoCom::OnPrepared(double length) {
  // A film that reports no usable length gets 9 seconds instead.
  m_VideoLength = length > 0 ? static_cast<float>(length) : 9.0f;
  if (LoginBG) LoginBG->SetActive(false);
}

void PlayVideoCom::OnPointerClick(engine::PointerEventData&) { m_VideoLength = 0; }

void PlayVideoCom::Update() {
  if (m_Ended) return;
  // Unscaled time, so a changed or paused game time scale does not stretch the film's limit.
  m_VideoLength -= engine().time().unscaledDeltaTime();
  if (m_VideoLength < 0) End();
}

void PlayVideoCom::End() {
  m_Ended = true;
  if (videoPlayer) videoPlayer->Stop();
  if (LoginBG) LoginBG->SetActive(true);  // the loading screen's background, if it is still up
  engine().Destroy(&gameObject());
  if (m_Point) {
    m_Point = false;
    UIDispatcher::Instance().Dispatch(UIDispatcher::PlayVideoComplete);
  }
}

}  // namespace lumatoy
