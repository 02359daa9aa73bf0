#pragma once
// A backend that opens the sound device a few frames in instead of at start. Opening a device
// is slow (ALSA reads its whole configuration; a sound server is connected to) and would hold
// back the first frame, though nothing is heard in it anyway. Until then clips keep their
// encoded bytes and sounds asked for wait; at the opening the waiting sounds start, as they
// would have (paused, stopped or with their gain changed meanwhile), a frame or two late.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class DeferredAudioBackend final : public AudioBackend {
 public:
  using Opener = std::function<std::unique_ptr<AudioBackend>()>;
  /// `open` makes the real backend (never null: a failed open gives a silent one); it runs at
  /// the `openAtFrame`-th Advance, or at Open.
  explicit DeferredAudioBackend(Opener open, int openAtFrame = 3);
  ~DeferredAudioBackend() override;

  const char* name() const override;
  std::shared_ptr<AudioClipData> Decode(std::span<const uint8_t> bytes, const AudioInfo& info,
                                        std::string& error) override;
  VoiceId Play(const VoiceRequest& request) override;
  void SetGain(VoiceId voice, float gain) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsActive(VoiceId voice) const override;
  void Advance(float seconds) override;

  /// Opens the device now (once) and starts the sounds that wait for it.
  void Open();

 private:
  struct Waiting {
    VoiceRequest request;
    bool paused = false;
  };
  class EncodedClip;

  VoiceId StartOnDevice(const VoiceRequest& request);
  /// The real voice behind one of ours; 0 when it is not (or no longer) on the device.
  VoiceId RealVoice(VoiceId voice) const;

  Opener m_Opener;
  int m_OpenAtFrame;
  int m_Frames = 0;
  std::unique_ptr<AudioBackend> m_Real;
  std::unordered_map<VoiceId, Waiting> m_Waiting;     // before the opening
  std::unordered_map<VoiceId, VoiceId> m_OnDevice;    // ours -> the device's
  VoiceId m_NextVoice = 1;
};

}  // namespace engine
