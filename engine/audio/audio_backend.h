#pragma once
// Where sound goes: the SDL_mixer device on a desktop, the recording null backend headless and
// in tests. The audio system drives it from the main thread only; a voice is one playing sound.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

/// A playing sound; 0 is never a voice.
using VoiceId = uint64_t;

/// What the audio system asks a backend to play. `volume` is the source's volume times the
/// one-shot scale; `gain` is what reaches the speaker (volume, mute and device volume applied).
struct VoiceRequest {
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool oneShot = false;
  float volume = 1;
  float gain = 1;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  /// Decodes bytes that ProbeAudio accepted; nullptr with `error` set when they do not decode.
  virtual std::shared_ptr<AudioClipData> Decode(std::span<const uint8_t> bytes,
                                                const AudioInfo& info, std::string& error) = 0;
  /// Starts a voice; 0 when it cannot play (logged by the backend).
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  /// Still playing or paused (not finished, not stopped).
  virtual bool IsActive(VoiceId voice) const = 0;
  /// Real time passed since the last call, once per frame.
  virtual void Advance(float /*seconds*/) {}
};

}  // namespace engine
