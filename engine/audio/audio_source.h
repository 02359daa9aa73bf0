#pragma once
// A sound player on an object: one clip played with Play (looping or not) plus any number of
// overlapping one-shots. Output is volume × (mute ? 0 : 1) × the device's media volume.
// Disabling the component or deactivating its object stops it, as destroying it does.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
  LUMATOY_COMPONENT(AudioSource)
 public:
  const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
  /// Takes effect at the next Play; a playing sound carries on.
  void SetClip(std::shared_ptr<AudioClip> clip) { m_Clip = std::move(clip); }
  bool loop() const { return m_Loop; }
  /// Takes effect at the next Play.
  void SetLoop(bool loop) { m_Loop = loop; }
  float volume() const { return m_Volume; }
  /// Clamped to 0..1; applies to what is playing at once.
  void SetVolume(float volume);
  bool mute() const { return m_Mute; }
  void SetMute(bool mute);
  /// Plays the clip whenever the source becomes enabled.
  bool playOnAwake() const { return m_PlayOnAwake; }
  void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

  /// The clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return m_Paused; }

  /// Plays the clip from its start (restarting it); resumes paused one-shots.
  void Play();
  /// Plays `clip` once at volume × `volumeScale`, over whatever already plays.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  /// Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  void Reflect(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  struct Voice {
    VoiceId id = 0;
    float scale = 1;
  };
  AudioSystem* System();
  bool CanPlay(const char* what);
  float Gain(float scale) const;
  VoiceId StartVoice(const std::shared_ptr<AudioClip>& clip, bool loop, bool oneShot, float scale);
  void ResumeAll();
  /// Pushes the current gain to every voice (volume, mute or device volume changed).
  void RefreshGains();
  /// Forgets finished voices; true while any remain.
  bool PruneFinished();

  std::shared_ptr<AudioClip> m_Clip;
  bool m_Loop = false;
  float m_Volume = 1;
  bool m_Mute = false;
  bool m_PlayOnAwake = true;
  bool m_Paused = false;
  bool m_Tracked = false;
  bool m_WarnedNoSystem = false;
  Voice m_Main;
  std::vector<Voice> m_OneShots;
};

}  // namespace engine
