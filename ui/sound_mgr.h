#pragma once
// One looping background track and any number of overlapping short effects. Effects play on a
// pool of players that only grows (an idle one is reused, else one is added); effect sounds are
// loaded once from "Audio/" and cached, a failed load included. One stored switch,
// "SetModelSound", turns music and effects on or off together; the panels write it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "foundation/base_mgr.h"

namespace lumatoy {

class SoundMgr : public BaseMgr<SoundMgr> {
  LUMATOY_COMPONENT(SoundMgr)

 public:
  static constexpr const char* kAudioFolder = "Audio/";
  static constexpr const char* kLoadError = "路径存在错误";
  static constexpr float kMusicVolume = 0.75f;

  void Awake() override;

  static bool Music();
  /// Switches music and effects together; on plays the last asked track again, off stops it.
  static void Music(bool value);
  static bool Sound();
  static void Sound(bool value);

  /// Plays the effect `audioName` once; dropped while effects are off.
  static void PlayAudio(const std::string& audioName, float volumeScale = 1, const std::string& suffix = "mp3");
  /// Plays the held track again when music is on and it stopped, else switches to `name`.
  static void PlayBGM(const std::string& name);
  /// Switches to the track `name` (kept playing when it is already the held one).
  static void PlayBGM(const std::string& name, float volume, const std::string& suffix);
  static void StopBGM();
  /// An idle effect player; a new one when every player is busy.
  static engine::AudioSource* GetAudioSource();
  static void IsPauseAllAudio(bool isPause);
  static bool IsBGMPlaying();

  float BGMVolume() const;
  void BGMVolume(float volume);
  /// A new effect player on a child object "Sound_", appended to the pool.
  engine::AudioSource* CreateSoundAudioSource();

  int m_AudioNum = 3;
  std::vector<engine::Ref<engine::AudioSource>> m_SoundAudioSourcePool;
  engine::Ref<engine::AudioSource> m_MusicAudioCSource;
  bool m_Music = true;
  bool m_Sound = true;
  std::string m_CurBgmName;
  /// Effect sounds by name; a failed load is kept as nullptr.
  std::map<std::string, std::shared_ptr<engine::AudioClip>> m_SoundAudioClipDic;

 private:
  /// Loads and decodes "Audio/<name>"; nullptr when it is missing or not a sound.
  std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name, const std::string& suffix);
  void PlayTrack(const std::string& name);
  void PlayEffect(const std::string& audioName, float volumeScale, const std::string& suffix);
  void SwitchTrack(const std::string& name, float volume, const std::string& suffix);

  std::map<std::string, std::shared_ptr<engine::AudioClip>> m_TrackCache;
};

}  // namespace lumatoy
