/*
 * Hands out its own voice ids from the start and forwards to a real backend once that exists.
 * Before the opening, Decode wraps the bytes in an EncodedClip and Play parks the request in
 * m_Waiting; Open then starts those requests and files them in m_OnDevice under the ids callers
 * already hold. A voice sits in at most one of the two maps, so the control calls look in both.
 * RealVoice yields 0 before the opening, which keeps these calls from touching a null m_Real.
 */
#include "engine/audio/deferred_audio_backend.h"

#include <algorithm>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace engine {

// A clip decoded before the device was open: its bytes, decoded by the device the first time
// it plays there.
class DeferredAudioBackend::EncodedClip final : public AudioClipData {
 public:
  EncodedClip(std::span<const uint8_t> bytes, const AudioInfo& info)
      : m_Bytes(bytes.begin(), bytes.end()), m_Info(info) {}

  /// The clip as the device plays it; null (logged) when its bytes do not decode there.
  std::shared_ptr<AudioClip> OnDevice(AudioBackend& device, const std::string& name) {
    // The outcome is remembered either way: later plays share one decoded clip, and a failed one
    // is neither retried nor logged again.
    if (m_Decoded || m_Failed) return m_Decoded;
    std::string error;
    if (auto data = device.Decode(m_Bytes, m_Info, error)) {
      m_Decoded = std::make_shared<AudioClip>(name, m_Info, std::move(data));
      m_Bytes = {};
    } else {
      m_Failed = true;
      Log::Error("audio clip '" + name + "' cannot be loaded: " + error);
    }
    return m_Decoded;
  }

 private:
  std::vector<uint8_t> m_Bytes;
  AudioInfo m_Info;
  std::shared_ptr<AudioClip> m_Decoded;
  bool m_Failed = false;
};

DeferredAudioBackend::DeferredAudioBackend(Opener open, int openAtFrame)
    : m_Opener(std::move(open)), m_OpenAtFrame(openAtFrame) {}

DeferredAudioBackend::~DeferredAudioBackend() = default;

const char* DeferredAudioBackend::name() const { return m_Real ? m_Real->name() : "not yet open"; }

std::shared_ptr<AudioClipData> DeferredAudioBackend::Decode(std::span<const uint8_t> bytes,
                                                            const AudioInfo& info,
                                                            std::string& error) {
  if (m_Real) return m_Real->Decode(bytes, info, error);
  // The clip copies the bytes, so the caller's span may end with this call. A decoding failure
  // cannot be reported yet; it surfaces when the clip first plays on the device.
  return std::make_shared<EncodedClip>(bytes, info);
}

VoiceId DeferredAudioBackend::Play(const VoiceRequest& request) {
  VoiceId voice = m_NextVoice++;
  if (!m_Real) {
    m_Waiting[voice] = {request};
    return voice;
  }
  VoiceId real = StartOnDevice(request);
  if (!real) return 0;
  m_OnDevice[voice] = real;
  return voice;
}

VoiceId DeferredAudioBackend::StartOnDevice(const VoiceRequest& request) {
  auto* encoded = request.clip ? dynamic_cast<EncodedClip*>(request.clip->data()) : nullptr;
  // Clips decoded after the opening already hold the device's own data and go straight through.
  if (!encoded) return m_Real->Play(request);
  VoiceRequest onDevice = request;
  onDevice.clip = encoded->OnDevice(*m_Real, request.clip->name());
  return onDevice.clip ? m_Real->Play(onDevice) : 0;
}

VoiceId DeferredAudioBackend::RealVoice(VoiceId voice) const {
  auto it = m_OnDevice.find(voice);
  return it == m_OnDevice.end() ? 0 : it->second;
}

void DeferredAudioBackend::SetGain(VoiceId voice, float gain) {
  // A waiting voice takes the change into its stored request, so it starts with the latest gain.
  if (auto it = m_Waiting.find(voice); it != m_Waiting.end()) it->second.request.gain = gain;
  if (VoiceId real = RealVoice(voice)) m_Real->SetGain(real, gain);
}

void DeferredAudioBackend::Pause(VoiceId voice) {
  if (auto it = m_Waiting.find(voice); it != m_Waiting.end()) it->second.paused = true;
  if (VoiceId real = RealVoice(voice)) m_Real->Pause(real);
}

void DeferredAudioBackend::Resume(VoiceId voice) {
  if (auto it = m_Waiting.find(voice); it != m_Waiting.end()) it->second.paused = false;
  if (VoiceId real = RealVoice(voice)) m_Real->Resume(real);
}

void DeferredAudioBackend::Stop(VoiceId voice) {
  m_Waiting.erase(voice);
  if (VoiceId real = RealVoice(voice)) m_Real->Stop(real);
  m_OnDevice.erase(voice);
}

bool DeferredAudioBackend::IsActive(VoiceId voice) const {
  if (m_Waiting.count(voice)) return true;  // it plays as soon as the device opens
  VoiceId real = RealVoice(voice);
  return real && m_Real->IsActive(real);
}

void DeferredAudioBackend::Advance(float seconds) {
  // With the default of 3, the third Advance opens the device; m_Frames stops counting once m_Real
  // is set.
  if (!m_Real && ++m_Frames >= m_OpenAtFrame) Open();
  if (!m_Real) return;
  m_Real->Advance(seconds);
  // Voices that ended are forgotten, so the map stays as small as what plays.
  std::erase_if(m_OnDevice, [this](const auto& entry) { return !m_Real->IsActive(entry.second); });
}

void DeferredAudioBackend::Open() {
  if (m_Real) return;
  m_Real = m_Opener();
  if (!m_Real) {
    Log::Error("no sound backend was made: sound is off");
    // m_Real must be non-null from here on, and the null backend still lets voices run out on
    // time.
    m_Real = std::make_unique<NullAudioBackend>();
  }
  // In the order they were asked for, so the last sound started is on top as before.
  std::vector<std::pair<VoiceId, Waiting>> waiting(m_Waiting.begin(), m_Waiting.end());
  // Emptied before the starts, so a voice that fails to start no longer counts as active.
  m_Waiting.clear();
  std::sort(waiting.begin(), waiting.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [voice, w] : waiting) {
    VoiceId real = StartOnDevice(w.request);
    if (!real) continue;
    m_OnDevice[voice] = real;
    // Pausing needs the device's id, so it follows the start.
    if (w.paused) m_Real->Pause(real);
  }
}

}  // namespace engine
