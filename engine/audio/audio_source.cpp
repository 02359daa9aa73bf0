/*
 * Turns play, pause and volume calls into voices on the audio system's backend. Play replaces the
 * main voice while PlayOneShot adds to a list; both go through StartVoice, which enrols the source
 * with the system so that its frame step can refresh gains and prune ended voices. Each voice
 * keeps its own scale, from which its gain is recomputed when volume, mute or device volume
 * changes. The engine may have no audio system: playing then warns once, and the other calls leave
 * the backend alone.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

AudioSystem* AudioSource::System() { return engine().GetSystem<AudioSystem>(); }

bool AudioSource::CanPlay(const char* what) {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string(what) + " on a disabled audio source (" + gameObject().name() + ")");
    return false;
  }
  if (!System()) {
    if (!m_WarnedNoSystem) Log::Warning("no audio system: " + gameObject().name() + " stays silent");
    m_WarnedNoSystem = true;
    return false;
  }
  return true;
}

float AudioSource::Gain(float scale) const {
  if (m_Mute) return 0;
  // The product is clamped, not its factors: volume 0.5 with scale 3 and device scale 0.5 gives
  // 0.75, while a device scale of 1 would be cut from 1.5 to 1.
  return std::clamp(m_Volume * scale * AudioSystem::DeviceScale(engine()), 0.0f, 1.0f);
}

VoiceId AudioSource::StartVoice(const std::shared_ptr<AudioClip>& clip, bool loop, bool oneShot,
                           float scale) {
  AudioSystem* system = System();
  VoiceRequest request{clip, loop, oneShot, m_Volume * scale, Gain(scale)};
  VoiceId id = system->backend().Play(request);
  // m_Tracked keeps the source in the system's list once, however many voices it starts; EndFrame
  // clears it on dropping the source.
  if (id != 0 && !m_Tracked) {
    system->Track(*this);
    m_Tracked = true;
  }
  return id;
}

bool AudioSource::isPlaying() const {
  if (m_Paused) return false;
  auto* system = engine().GetSystem<AudioSystem>();
  if (!system) return false;
  // Ended voices keep their ids here until the next prune, so the backend has to be asked.
  if (m_Main.id && system->backend().IsActive(m_Main.id)) return true;
  return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                     [system](const Voice& v) { return system->backend().IsActive(v.id); });
}

void AudioSource::SetVolume(float volume) {
  m_Volume = std::clamp(volume, 0.0f, 1.0f);
  RefreshGains();
}

void AudioSource::SetMute(bool mute) {
  m_Mute = mute;
  RefreshGains();
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!m_Clip) {
    Log::Warning("Play on an audio source without a clip (" + gameObject().name() + ")");
    return;
  }
  if (m_Main.id) System()->backend().Stop(m_Main.id);
  // Clears the paused state, without which isPlaying would deny the new voice, and lets paused
  // one-shots go on.
  ResumeAll();
  m_Main = {StartVoice(m_Clip, m_Loop, false, 1), 1};
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Error("PlayOneShot without a clip (" + gameObject().name() + ")");
    return;
  }
  ResumeAll();
  float scale = std::max(volumeScale, 0.0f);
  if (VoiceId id = StartVoice(clip, false, true, scale)) m_OneShots.push_back({id, scale});
}

void AudioSource::Stop() {
  m_Paused = false;
  AudioSystem* system = System();
  if (!system) return;
  if (m_Main.id) system->backend().Stop(m_Main.id);
  for (const Voice& v : m_OneShots) system->backend().Stop(v.id);
  m_Main = {};
  m_OneShots.clear();
}

void AudioSource::Pause() {
  AudioSystem* system = System();
  if (!system || m_Paused) return;
  m_Paused = true;
  if (m_Main.id) system->backend().Pause(m_Main.id);
  for (const Voice& v : m_OneShots) system->backend().Pause(v.id);
}

void AudioSource::UnPause() { ResumeAll(); }

void AudioSource::ResumeAll() {
  AudioSystem* system = System();
  if (!system || !m_Paused) return;
  m_Paused = false;
  if (m_Main.id) system->backend().Resume(m_Main.id);
  for (const Voice& v : m_OneShots) system->backend().Resume(v.id);
}

void AudioSource::RefreshGains() {
  AudioSystem* system = System();
  if (!system) return;
  if (m_Main.id) system->backend().SetGain(m_Main.id, Gain(m_Main.scale));
  for (const Voice& v : m_OneShots) system->backend().SetGain(v.id, Gain(v.scale));
}

// Needs an audio system, which holds because AudioSystem::EndFrame is the caller.
bool AudioSource::PruneFinished() {
  AudioBackend& backend = System()->backend();
  if (m_Main.id && !backend.IsActive(m_Main.id)) m_Main = {};
  std::erase_if(m_OneShots, [&backend](const Voice& v) { return !backend.IsActive(v.id); });
  return m_Main.id != 0 || !m_OneShots.empty();
}

void AudioSource::Reflect(FieldVisitor& visitor) {
  visitor.Field("loop", m_Loop);
  visitor.Field("volume", m_Volume);
  visitor.Field("mute", m_Mute);
  visitor.Field("playOnAwake", m_PlayOnAwake);
  // The visitor is given m_Volume itself, past SetVolume, so the 0..1 range is restored here.
  m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
  // Testing the clip here keeps a source without one from logging Play's warning when it is
  // enabled.
  if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
