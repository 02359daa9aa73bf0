/*
 * Simulates playback with a clock: Play stores a voice with its clip's length, Advance moves its
 * position and erases it at the end, and the other voice calls edit or look up that entry. Ids
 * start at 1 and grow, leaving 0 for a failed Play. Control calls with the id of an ended voice do
 * nothing. The history is kept apart from the live voices and outlasts them.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace engine {

std::shared_ptr<AudioClipData> NullAudioBackend::Decode(std::span<const uint8_t>, const AudioInfo&,
                                                        std::string&) {
  // The probe already read everything this backend needs (the length) from the file.
  return std::make_shared<AudioClipData>();
}

VoiceId NullAudioBackend::Play(const VoiceRequest& request) {
  if (!request.clip) return 0;
  VoiceId id = m_Next++;
  Entry entry;
  entry.state.clip = request.clip->name();
  entry.state.loop = request.loop;
  entry.state.oneShot = request.oneShot;
  entry.state.gain = request.gain;
  // Name and length are copied, so the voice does not hold on to the clip.
  entry.length = request.clip->length();
  m_Voices.emplace(id, entry);
  m_History.push_back({id, request.clip->name(), request.loop, request.oneShot, request.volume,
                       request.gain});
  return id;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  if (auto it = m_Voices.find(voice); it != m_Voices.end()) it->second.state.gain = gain;
}

void NullAudioBackend::Pause(VoiceId voice) {
  if (auto it = m_Voices.find(voice); it != m_Voices.end()) it->second.state.paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (auto it = m_Voices.find(voice); it != m_Voices.end()) it->second.state.paused = false;
}

void NullAudioBackend::Stop(VoiceId voice) { m_Voices.erase(voice); }

bool NullAudioBackend::IsActive(VoiceId voice) const { return m_Voices.count(voice) > 0; }

void NullAudioBackend::Advance(float seconds) {
  for (auto it = m_Voices.begin(); it != m_Voices.end();) {
    Entry& e = it->second;
    if (!e.state.paused) e.state.position += seconds;
    if (e.state.loop && e.length > 0) {
      // A loop keeps the remainder: 1.9 + 0.3 in a 2-second clip lands at 0.2. A zero length skips
      // this, as fmod by zero gives NaN.
      e.state.position = std::fmod(e.state.position, e.length);
    } else if (!e.state.loop && e.state.position >= e.length) {
      // erase returns the next entry, so the increment below must be skipped.
      it = m_Voices.erase(it);
      continue;
    }
    ++it;
  }
}

std::vector<AudioVoiceState> NullAudioBackend::ActiveVoices() const {
  std::vector<AudioVoiceState> out;
  for (auto& [id, e] : m_Voices) out.push_back(e.state);
  return out;
}

const AudioVoiceState* NullAudioBackend::Voice(VoiceId voice) const {
  auto it = m_Voices.find(voice);
  // Points into the map, so it is good until that voice is erased.
  return it == m_Voices.end() ? nullptr : &it->second.state;
}

}  // namespace engine
