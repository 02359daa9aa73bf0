/*
 * Plays background music on one looping player and effects on a pool of one-shot players. Most
 * static calls forward to the single instance, so it must exist before they are used. Awake reads
 * the stored switch and builds the first players; after that m_Music and m_Sound decide whether a
 * request is heard. Music and effects both get their clips from LoadClip, which remembers the
 * result by name.
 */
#include "ui/sound_mgr.h"

#include <exception>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "startup/asset_mgr.h"

namespace lumatoy {
namespace {

/// The part of a track name before its first '.', as a loaded track is named.
std::string BareName(const std::string& name) { return name.substr(0, name.find('.')); }

engine::AudioSource* AddPlayer(engine::GameObject& object, bool loop, float volume) {
  auto* source = object.AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetLoop(loop);
  source->SetVolume(volume);
  return source;
}

}  // namespace

void SoundMgr::Awake() {
  bool on = PrefsKeys::SetModelSoundDefault;
  try {
    on = PrefsUtil::GetBool(PrefsKeys::SetModelSound, PrefsKeys::SetModelSoundDefault);
  } catch (const std::exception& e) {  // no store: play with the default switch
    engine::Log::Error(std::string("SoundMgr: ") + e.what());
  }
  m_Music = on;
  m_Sound = on;
  m_MusicAudioCSource = AddPlayer(gameObject(), true, kMusicVolume);
  // With m_AudioNum at 3 this makes two effect players, three players counting the music one.
  // GetAudioSource adds more when these are busy.
  for (int i = 0; i < m_AudioNum - 1; ++i) CreateSoundAudioSource();
}

engine::AudioSource* SoundMgr::CreateSoundAudioSource() {
  engine::GameObject* holder = gameObject().CreateChild("Sound_");
  engine::AudioSource* source = AddPlayer(*holder, false, 1);
  m_SoundAudioSourcePool.emplace_back(source);
  return source;
}

bool SoundMgr::Music() { return Instance()->m_Music; }

// Both flags are set before PlayBGM runs, because PlayTrack reads m_Music and would stop the
// player if it were still false. Only the running state changes here; storing the switch is left
// to the caller, as StopPanel::OnClickAudio does.
void SoundMgr::Music(bool value) {
  SoundMgr* mgr = Instance();
  mgr->m_Music = value;
  mgr->m_Sound = value;
  if (value)
    PlayBGM(mgr->m_CurBgmName);
  else
    StopBGM();
}

bool SoundMgr::Sound() { return Instance()->m_Sound; }
void SoundMgr::Sound(bool value) { Instance()->m_Sound = value; }

engine::AudioSource* SoundMgr::GetAudioSource() {
  SoundMgr* mgr = Instance();
  // Empty references are passed over, so the pool may hold entries whose player is gone.
  for (auto& source : mgr->m_SoundAudioSourcePool)
    if (source && !source->isPlaying()) return source.Get();
  return mgr->CreateSoundAudioSource();
}

void SoundMgr::PlayAudio(const std::string& audioName, float volumeScale, const std::string& suffix) {
  Instance()->PlayEffect(audioName, volumeScale, suffix);
}

// Leaves before any loading while effects are off. The cache key is the name alone, so the suffix
// counts only on the first request for a name. A failed load stays in the cache as nullptr and is
// logged again on each later request, without another load.
void SoundMgr::PlayEffect(const std::string& audioName, float volumeScale, const std::string& suffix) {
  if (!m_Sound) return;
  auto cached = m_SoundAudioClipDic.find(audioName);
  if (cached == m_SoundAudioClipDic.end())
    cached = m_SoundAudioClipDic.emplace(audioName, LoadClip(audioName, suffix)).first;
  if (!cached->second) {
    engine::Log::Error(audioName + kLoadError);
    return;
  }
  GetAudioSource()->PlayOneShot(cached->second, volumeScale);
}

void SoundMgr::PlayBGM(const std::string& name) { Instance()->PlayTrack(name); }

// A held clip is stopped, resumed or switched depending on m_Music and on whether it is playing.
// With no clip yet, the name goes to SwitchTrack even while music is off: it is recorded there,
// and a later Music(true) can load and start it. An empty name with no clip does nothing.
void SoundMgr::PlayTrack(const std::string& name) {
  engine::AudioSource* player = m_MusicAudioCSource.Get();
  if (!player) return;
  if (player->clip()) {
    if (!m_Music)
      player->Stop();
    else if (!player->isPlaying())
      player->Play();  // whatever track it holds
    else
      SwitchTrack(name, 1, "mp3");
  } else if (!name.empty()) {
    SwitchTrack(name, 1, "mp3");
  }
}

void SoundMgr::PlayBGM(const std::string& name, float volume, const std::string& suffix) {
  Instance()->SwitchTrack(name, volume, suffix);
}

void SoundMgr::SwitchTrack(const std::string& name, float volume, const std::string& suffix) {
  // Recorded before the early returns, so the request is remembered even while music is off.
  m_CurBgmName = name;
  engine::AudioSource* player = m_MusicAudioCSource.Get();
  if (!m_Music || !player) return;
  // LoadClip names a clip by BareName, so the requested name needs the same cut: "theme.mp3" is
  // compared as "theme".
  if (player->clip() && player->clip()->name() == BareName(name)) return;  // keeps playing
  player->SetVolume(volume);
  if (auto track = LoadClip(name, suffix))
    player->SetClip(std::move(track));
  else
    engine::Log::Error(name + kLoadError);
  // The check covers a failed load on a player that never had a track, where there is nothing to
  // play.
  if (player->clip()) player->Play();
}

void SoundMgr::StopBGM() {
  if (engine::AudioSource* player = Instance()->m_MusicAudioCSource.Get()) player->Stop();
}

// Players whose switch is off are left untouched, both when pausing and when resuming.
void SoundMgr::IsPauseAllAudio(bool isPause) {
  SoundMgr* mgr = Instance();
  auto apply = [isPause](engine::AudioSource* source) {
    if (!source) return;
    if (isPause)
      source->Pause();
    else
      source->UnPause();
  };
  if (mgr->m_Music) apply(mgr->m_MusicAudioCSource.Get());
  if (mgr->m_Sound)
    for (auto& source : mgr->m_SoundAudioSourcePool) apply(source.Get());
}

bool SoundMgr::IsBGMPlaying() {
  engine::AudioSource* player = Instance()->m_MusicAudioCSource.Get();
  return player && player->isPlaying();
}

float SoundMgr::BGMVolume() const { return m_MusicAudioCSource ? m_MusicAudioCSource->volume() : 0; }

void SoundMgr::BGMVolume(float volume) {
  if (m_MusicAudioCSource) m_MusicAudioCSource->SetVolume(volume);
}

// The cache key is the name without the suffix. A missing asset gets no message here; PlayEffect
// and SwitchTrack report the nullptr with kLoadError. A missing audio system or undecodable data
// is logged here as well, with its cause.
std::shared_ptr<engine::AudioClip> SoundMgr::LoadClip(const std::string& name, const std::string& suffix) {
  auto known = m_TrackCache.find(name);
  if (known != m_TrackCache.end()) return known->second;
  std::shared_ptr<engine::AudioClip> clip;
  const Asset* asset = AssetMgr::Instance()->LoadObject(kAudioFolder, name, suffix);
  auto* audio = engine().GetSystem<engine::AudioSystem>();
  if (asset && !audio) engine::Log::Error("SoundMgr: no audio system to decode " + name);
  if (asset && audio) {
    std::string error;
    clip = audio->LoadClip(BareName(name), asset->bytes(), &error);
    if (!clip) engine::Log::Error("SoundMgr: " + name + " is not a playable sound: " + error);
  }
  // Decoded once: a track asked for again, or a failed load, is not decoded again.
  m_TrackCache[name] = clip;
  return clip;
}

}  // namespace lumatoy
