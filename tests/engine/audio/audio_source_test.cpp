/*
 * Checks audio sources against a silent backend that keeps a history of plays and a list of live
 * voices, so a test reads what was decided instead of listening. The fixture builds an engine with
 * an audio system, two generated clips and a source; calls on the source show up in the backend,
 * and frames of 0.1 s make voices run out. Two closing tests do without the fixture: one feeds
 * undecodable input to a bare audio system, the other plays in an engine that has none.
 */
#include <gtest/gtest.h>

#include "engine/audio/support/sound_fixtures.h"
#include "engine/audio/support/volume_device.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/object_template.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

// The engine is declared first, so it is destroyed last, after the clips. The raw pointers are
// borrowed from the engine and its audio system and must not be deleted here.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    Log::SetConsole(false);
    audio = &engine.AddSystem<AudioSystem>();
    backend = audio->nullBackend();
    jump = audio->LoadClip("jump", fixtures::ToneWav(0.3f));
    music = audio->LoadClip("level1", fixtures::ToneOgg(1.0f));
    source = engine.CreateObject("Player")->AddComponent<AudioSource>();
    // Tests index history() from 0, so the source must not add a play of its own.
    source->SetPlayOnAwake(false);
  }
  /// Frames of 0.1 s.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(0.1f);
  }

  Engine engine;
  AudioSystem* audio = nullptr;
  NullAudioBackend* backend = nullptr;
  std::shared_ptr<AudioClip> jump, music;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRecordsTheDecisionAndRestartsTheClip) {
  ASSERT_TRUE(jump && music);
  source->SetClip(music);
  source->SetLoop(true);
  source->SetVolume(0.75f);
  source->Play();
  source->Play();
  ASSERT_EQ(backend->history().size(), 2u);
  // Both plays are recorded, so index 1 is the restart.
  const AudioPlayRecord& r = backend->history()[1];
  EXPECT_EQ(r.clip, "level1");
  EXPECT_TRUE(r.loop);
  EXPECT_FALSE(r.oneShot);
  EXPECT_FLOAT_EQ(r.volume, 0.75f);
  // The restart replaced the first voice: one sound, not two.
  EXPECT_EQ(backend->ActiveVoices().size(), 1u);
  // 2.5 s of frames against a clip of 1 s.
  Run(25);  // a looping clip outlives its length
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirClip) {
  source->SetVolume(0.5f);
  source->PlayOneShot(jump, 0.5f);
  source->PlayOneShot(jump);
  ASSERT_EQ(backend->ActiveVoices().size(), 2u);
  EXPECT_TRUE(backend->history()[0].oneShot);
  // The source's volume and the one-shot's own scale multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(backend->history()[0].volume, 0.25f);
  EXPECT_TRUE(source->isPlaying());
  // 0.2 s in, both 0.3 s clips are still sounding.
  Run(2);
  EXPECT_TRUE(source->isPlaying());
  Run(2);  // 0.4 s > 0.3 s
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend->ActiveVoices().empty());
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceUntilResumed) {
  source->SetClip(music);
  source->Play();
  source->PlayOneShot(jump);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // 2 s is longer than either clip, so a voice that kept counting while paused would be gone by
  // now.
  Run(20);  // paused voices do not run out
  for (const AudioVoiceState& v : backend->ActiveVoices()) EXPECT_TRUE(v.paused);
  // The loop above also passes on an empty list; this count proves that both voices were there to
  // be checked.
  ASSERT_EQ(backend->ActiveVoices().size(), 2u);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // 0.4 s ends the 0.3 s one-shot but not the 1 s music, which does not loop here.
  Run(4);
  ASSERT_EQ(backend->ActiveVoices().size(), 1u);  // the one-shot ended, the music goes on
  EXPECT_EQ(backend->ActiveVoices()[0].clip, "level1");
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(backend->ActiveVoices().empty());
}

TEST_F(AudioSourceTest, DeviceVolumeMuteAndVolumeScaleWhatIsHeard) {
  auto& device = engine.AddSystem<fixtures::VolumeDevice>();
  // Makes the derived device findable under its base type, Device.
  engine.AliasSystem<Device>(device);
  device.SetMediaVolume(6);
  source->SetClip(music);
  source->SetLoop(true);
  source->Play();
  // The gain is right in the play record itself, before a frame has run: 6 of 15 steps is 0.4.
  EXPECT_FLOAT_EQ(backend->history()[0].gain, 6.0f / 15);
  device.SetMediaVolume(0);
  Run(1);  // the system follows the device once a frame
  EXPECT_FLOAT_EQ(backend->ActiveVoices()[0].gain, 0.0f);
  device.SetMediaVolume(15);
  Run(1);
  // No frame runs between these setters and their checks: the source's volume and mute reach the
  // live voice at once, while a change on the device waits for the next frame.
  source->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(backend->ActiveVoices()[0].gain, 0.5f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(backend->ActiveVoices()[0].gain, 0.0f);
  EXPECT_TRUE(source->isPlaying());  // muted sound still runs
}

TEST_F(AudioSourceTest, LeavingTheSceneStopsTheSound) {
  // One way of leaving the scene. The lambdas capture nothing, which lets them convert to plain
  // function pointers.
  struct Step {
    const char* label;
    void (*leave)(Engine&, AudioSource*);
  };
  const Step steps[] = {
      {"deactivate", [](Engine&, AudioSource* s) { s->gameObject().SetActive(false); }},
      {"disable", [](Engine&, AudioSource* s) { s->SetEnabled(false); }},
      {"destroy", [](Engine& e, AudioSource* s) { e.Destroy(&s->gameObject()); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    // A fresh object for each step, since the previous one is left inactive, disabled or
    // destroyed.
    auto* s = engine.CreateObject(step.label)->AddComponent<AudioSource>();
    s->SetClip(music);
    s->SetLoop(true);
    s->Play();
    // Also proves that the step before left no voice behind.
    ASSERT_EQ(backend->ActiveVoices().size(), 1u);
    step.leave(engine, s);
    // One frame of 0.1 s cannot end a looping clip, so an empty list afterwards comes from leaving
    // the scene.
    Run(1);
    EXPECT_TRUE(backend->ActiveVoices().empty());
  }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisabledSourcesRefuse) {
  auto* object = engine.CreateObject("Music");
  // Deactivated before the component is added, so that the clip can be set before the source is
  // first enabled.
  object->SetActive(false);
  auto* s = object->AddComponent<AudioSource>();
  s->SetClip(music);
  s->Play();  // inactive: refused with a warning, nothing plays
  EXPECT_TRUE(backend->history().empty());
  object->SetActive(true);
  ASSERT_EQ(backend->history().size(), 1u);
  EXPECT_EQ(backend->history()[0].clip, "level1");
  // The object is active by now, so the null clip is the only reason left to refuse.
  s->PlayOneShot(nullptr);  // logged, not a crash
  EXPECT_EQ(backend->history().size(), 1u);
}

TEST_F(AudioSourceTest, TemplatesAuthorTheSourceFields) {
  auto& registry = engine.AddSystem<ComponentRegistry>();
  RegisterAudioComponents(registry);
  // Turning playOnAwake off departs from the default, which the test before this one relies on to
  // start its music.
  auto made = ObjectTemplate::Parse("music", R"({"name": "Music", "components": [
      {"type": "AudioSource",
       "fields": {"loop": true, "volume": 0.75, "playOnAwake": false}}]})");
  GameObject* object = Instantiate(engine, made);
  ASSERT_NE(object, nullptr);
  auto* s = object->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->loop());
  EXPECT_FLOAT_EQ(s->volume(), 0.75f);
  EXPECT_FALSE(s->playOnAwake());
}

TEST(AudioSystem, BadBytesGiveNoClipAndALogLine) {
  Log::SetConsole(false);
  std::vector<std::string> errors;
  // The listener captures the local list by reference, so it has to be removed before that list
  // goes away. Lines below or above Error level are ignored.
  int token = Log::AddListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  AudioSystem audio;
  std::string error;
  std::vector<uint8_t> junk(64, 0x42);
  EXPECT_EQ(audio.LoadClip("hit", junk, &error), nullptr);
  // No error string is passed here; the failure must still be logged, under the file's name
  // without its folder and extension.
  EXPECT_EQ(audio.LoadClipFile("/nonexistent/gameover.wav"), nullptr);
  Log::RemoveListener(token);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'hit'"), std::string::npos);
  EXPECT_NE(errors[1].find("'gameover'"), std::string::npos);
  EXPECT_FALSE(error.empty());
}

TEST(AudioSource, WithoutAnAudioSystemStaysSilent) {
  Log::SetConsole(false);
  Engine engine;
  auto* s = engine.CreateObject("x")->AddComponent<AudioSource>();
  AudioSystem other;
  // The clip comes from a second, working audio system, so only the lack of one in this engine can
  // keep the source silent.
  s->PlayOneShot(other.LoadClip("jump", fixtures::ToneWav(0.1f)));
  EXPECT_FALSE(s->isPlaying());
  engine.Frame(0.1f);
}

}  // namespace
