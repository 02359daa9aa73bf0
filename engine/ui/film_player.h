#pragma once
// Plays a film file into the Image on the same object: frames are decoded by the platform's
// FilmDecoders, timed by real (unscaled) time and uploaded as a sprite named after the object.
// `prepared` runs once the film is open, with its length in seconds (0 when unknown); `finished`
// runs when the last frame has been shown or the film cannot be played. While the decoders are
// still loading, the film opens at the first update after they are ready (a film started with
// the first scene does not hold its first frame back), and the Image stays hidden until the
// film's first frame is on it.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/film_decoder.h"

namespace engine {

class FilmPlayer : public Component {
  LUMATOY_COMPONENT(FilmPlayer)

 public:
  /// The film file (a local path).
  std::string url;
  std::function<void(double length)> prepared;
  std::function<void()> finished;

  /// Opens the film and starts it, or has it opened once the decoders are ready; false
  /// (logged, `finished` called) when it cannot be played.
  bool Play();
  void Stop();
  /// Open and playing, or waiting for the decoders to open.
  bool isPlaying() const { return m_Decoder != nullptr || m_WaitingForDecoders; }
  /// Frames shown so far.
  int framesShown() const { return m_FramesShown; }
  const std::string& spriteName() const { return m_Sprite; }

  void Update() override;
  void OnDestroy() override { m_Decoder.reset(); }

 private:
  bool Open(FilmDecoders* decoders);
  void HideImage();
  void RestoreImage();
  void Show(const FilmFrame& frame);
  void End();

  std::unique_ptr<FilmDecoder> m_Decoder;
  FilmFrame m_Pending, m_Latest;
  bool m_HasPending = false;
  bool m_WaitingForDecoders = false;
  bool m_ImageHidden = false;  // by this player, until a frame is on it
  double m_Clock = 0;
  int m_FramesShown = 0;
  std::string m_Sprite;
};

}  // namespace engine
