#pragma once
// The intro film over the start background, on the first start only ("Guide_PlayVideo"). A tap
// skips it. It runs beside the content step; nothing waits for it. When it ends the start
// background comes back (the loading screen may still be up) and "PlayVideoComplete" is raised.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/film_player.h"

namespace lumatoy {

class PlayVideoCom : public engine::Component, public engine::IPointerClickHandler {
  LUMATOY_COMPONENT(PlayVideoCom)

 public:
  static constexpr const char* kFilmFile = "Video/startani.mp4";

  void Start() override;
  void Update() override;
  void OnPointerClick(engine::PointerEventData& e) override;

  engine::Ref<engine::FilmPlayer> videoPlayer;
  engine::Ref<engine::GameObject> LoginBG;
  float m_VideoLength = 0;
  bool m_Point = false;

 private:
  void OnPrepared(double length);
  void End();
  bool m_Ended = false;
};

}  // namespace lumatoy
