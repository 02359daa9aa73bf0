#pragma once
// The backend of headless runs and tests: nothing is heard, everything is remembered. Voices
// run for their clip's real length on the time given to Advance, so "is it still playing"
// answers as it would with a sound card.

#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// One Play call as the backend received it.
struct AudioPlayRecord {
  VoiceId voice = 0;
  std::string clip;
  bool loop = false;
  bool oneShot = false;
  float volume = 1;
  float gain = 1;
};

/// A voice that is playing or paused now.
struct AudioVoiceState {
  std::string clip;
  bool loop = false;
  bool oneShot = false;
  bool paused = false;
  float gain = 1;
  float position = 0;  ///< seconds into the clip
};

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  std::shared_ptr<AudioClipData> Decode(std::span<const uint8_t> bytes, const AudioInfo& info,
                                        std::string& error) override;
  VoiceId Play(const VoiceRequest& request) override;
  void SetGain(VoiceId voice, float gain) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsActive(VoiceId voice) const override;
  void Advance(float seconds) override;

  /// Every Play since the start (or the last ClearHistory), oldest first.
  const std::vector<AudioPlayRecord>& history() const { return m_History; }
  void ClearHistory() { m_History.clear(); }
  /// The voices playing or paused now, by start order.
  std::vector<AudioVoiceState> ActiveVoices() const;
  /// State of one voice; nullptr once it ended.
  const AudioVoiceState* Voice(VoiceId voice) const;

 private:
  struct Entry {
    AudioVoiceState state;
    float length = 0;
  };
  std::map<VoiceId, Entry> m_Voices;
  std::vector<AudioPlayRecord> m_History;
  VoiceId m_Next = 1;
};

}  // namespace engine
