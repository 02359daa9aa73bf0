/*
 * Plays sound through the real SDL mixer backend on SDL's dummy driver, so no sound card is
 * needed. Clips come from generated fixtures and are loaded through the audio system, then played
 * by an audio source or directly on the backend. The driver is chosen by an environment variable
 * that has to be set before the backend is opened. The last test covers what happens when the
 * bytes or the device are no good.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/support/sound_fixtures.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/audio/sdl_audio_backend.h"

using namespace engine;

namespace {

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied, because setenv may overwrite the storage getenv points to. Only the
  // pointer to the name is kept, so the name must outlive this object; string literals do.
  ScopedEnv(const char* name, const char* value) : m_Name(name) {
    if (const char* old = std::getenv(name)) m_Old = old, m_Had = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() { m_Had ? setenv(m_Name, m_Old.c_str(), 1) : unsetenv(m_Name); }

 private:
  const char* m_Name;
  std::string m_Old;
  // Tells a variable that was unset from one that was set but empty, so the destructor knows
  // whether to restore or to remove it.
  bool m_Had = false;
};

TEST(SdlAudioBackend, DecodesEveryFormatAndPlaysThroughTheMixer) {
  Log::SetConsole(false);
  // Declared before the engine, so the variable is in place when the device opens and is restored
  // only after the engine is gone.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine engine;
  auto& audio = engine.AddSystem<AudioSystem>(SdlAudioBackend::Open());
  ASSERT_STREQ(audio.backend().name(), "sdl_mixer");
  auto wav = audio.LoadClip("hit", fixtures::ToneWav(0.5f));
  auto ogg = audio.LoadClip("level1", fixtures::ToneOgg(0.5f, 2, 44100));
  auto mp3 = audio.LoadClip("jump", fixtures::SilentMp3(40));
  // The assert protects the lines below, which use the clips without checking them.
  ASSERT_TRUE(wav && ogg && mp3);
  EXPECT_NEAR(ogg->length(), 0.5f, 0.01f);

  auto* source = engine.CreateObject("Music")->AddComponent<AudioSource>();
  source->SetClip(ogg);
  source->SetLoop(true);  // a looping voice stays active however slow the machine is
  source->Play();
  source->PlayOneShot(mp3);
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  engine.Frame(0.016f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST(SdlAudioBackend, ManyVoicesGrowTheChannels) {
  Log::SetConsole(false);
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioSystem audio(SdlAudioBackend::Open());
  auto clip = audio.LoadClip("loop", fixtures::ToneWav(0.2f));
  ASSERT_TRUE(clip);
  std::vector<VoiceId> voices;
  // All 40 voices are started before one is checked, so they need channels at the same time.
  // SDL_mixer's default of 8 would not be enough.
  for (int i = 0; i < 40; ++i) voices.push_back(audio.backend().Play({clip, true, false, 1, 0.1f}));
  // Zero is not a valid voice id; Play returning it would mean that no channel was found.
  for (VoiceId v : voices) EXPECT_TRUE(v != 0 && audio.backend().IsActive(v));
  for (VoiceId v : voices) audio.backend().Stop(v);
  for (VoiceId v : voices) EXPECT_FALSE(audio.backend().IsActive(v));
}

TEST(SdlAudioBackend, UndecodableBytesAndAMissingDeviceAreNotFatal) {
  Log::SetConsole(false);
  std::vector<std::string> lines;
  int token = Log::AddListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioSystem audio(SdlAudioBackend::Open());
    // Passes the probe (a valid page with a Vorbis id header) but is not a decodable stream.
    auto bytes = fixtures::ToneOgg(0.2f);
    bytes.resize(58);
    EXPECT_EQ(audio.LoadClip("broken", bytes), nullptr);
  }
  {
    // SDL knows no driver of this name, so opening the device fails and the null backend takes its
    // place. Clips still load there, so the game needs no special path for a machine without
    // sound.
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    AudioSystem audio(SdlAudioBackend::Open());
    EXPECT_STREQ(audio.backend().name(), "null");
    EXPECT_NE(audio.LoadClip("hit", fixtures::ToneWav(0.1f)), nullptr);
  }
  Log::RemoveListener(token);
  ASSERT_GE(lines.size(), 2u);
  // The first line comes from the broken clip and the last from the missing device, in the order
  // of the two blocks. Lines in between are allowed.
  EXPECT_NE(lines.front().find("'broken'"), std::string::npos);
  EXPECT_NE(lines.back().find("sound is off"), std::string::npos);
}

}  // namespace
