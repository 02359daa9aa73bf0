#pragma once
// Sound through SDL_mixer: every clip is decoded whole into a chunk (effects and music alike are
// short here), every voice is a mixer channel. Channels grow on demand.

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlMixerDevice;

class SdlAudioBackend : public AudioBackend {
 public:
  /// Opens the audio device; when it cannot (no sound card, no driver) logs why and returns a
  /// NullAudioBackend, so the game runs on in silence.
  static std::unique_ptr<AudioBackend> Open();
  ~SdlAudioBackend() override;

  const char* name() const override { return "sdl_mixer"; }
  std::shared_ptr<AudioClipData> Decode(std::span<const uint8_t> bytes, const AudioInfo& info,
                                        std::string& error) override;
  VoiceId Play(const VoiceRequest& request) override;
  void SetGain(VoiceId voice, float gain) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsActive(VoiceId voice) const override;
  void Advance(float seconds) override;

 private:
  explicit SdlAudioBackend(std::shared_ptr<SdlMixerDevice> device);
  /// The mixer channel still carrying `voice`, or -1.
  int ChannelOf(VoiceId voice) const;
  int FreeChannel();

  std::shared_ptr<SdlMixerDevice> m_Device;
  std::vector<VoiceId> m_Owner;         // voice last started on each channel
  std::map<VoiceId, int> m_Channels;    // live voices
  VoiceId m_Next = 1;
};

}  // namespace engine
