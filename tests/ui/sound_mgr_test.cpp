// SoundMgr decisions, heard through the recording null audio backend.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "startup/asset_mgr.h"
#include "ui/sound_mgr.h"
#include "ui/support/ui_fixture.h"

namespace lumatoy::test {
namespace {

// Writes four clips of two seconds and reads the results from the null backend: the history for
// what was started, the active voices for what still sounds.
class SoundMgrTest : public UiFixture {
 protected:
  SoundMgrTest() {
    // Two seconds outlast the 4 frames of 1/16 s used below (0.25 s), and are well over after 40
    // frames of 0.1 s (4 s).
    for (const char* name : {"level1", "level2", "levelmenu", "jump"}) WriteSound(name, 2);
  }
  /// Clip names of the Play calls so far.
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (auto& record : audio().history()) names.push_back(record.clip);
    return names;
  }
  // Music loops and effects do not, so the loop flag alone tells the music voices apart.
  size_t ActiveMusic() {
    auto voices = audio().ActiveVoices();
    return static_cast<size_t>(std::count_if(voices.begin(), voices.end(), [](auto& v) { return v.loop; }));
  }
};

TEST_F(SoundMgrTest, CreationMakesMusicPlayerAndTwoEffectPlayers) {
  SoundMgr* mgr = SoundMgr::Instance();
  ASSERT_TRUE(mgr->m_MusicAudioCSource);
  EXPECT_TRUE(mgr->m_MusicAudioCSource->loop());
  EXPECT_FLOAT_EQ(mgr->BGMVolume(), 0.75f);
  EXPECT_EQ(mgr->m_SoundAudioSourcePool.size(), 2u);
  EXPECT_TRUE(Played().empty());  // nothing plays on its own
}

TEST_F(SoundMgrTest, AskingAgainForThePlayingTrackDoesNotRestartIt) {
  SoundMgr::PlayBGM("level1");
  Frames(4);
  // Several frames have passed, so a restart would show as a second "level1" in the history.
  SoundMgr::PlayBGM("level1");
  SoundMgr::PlayBGM("level1.mp3", 1, "mp3");  // the name before the first dot is compared
  EXPECT_EQ(Played(), std::vector<std::string>{"level1"});
  EXPECT_TRUE(SoundMgr::IsBGMPlaying());
  SoundMgr::PlayBGM("level2");
  EXPECT_EQ(Played(), (std::vector<std::string>{"level1", "level2"}));
  // The new track replaces the old one: two Play calls, yet a single looping voice.
  EXPECT_EQ(ActiveMusic(), 1u);
}

// A request made while music is off does not replace a track already held: "levelmenu" is ignored
// and "level2" comes back.
TEST_F(SoundMgrTest, SwitchingMusicBackOnReplaysTheHeldTrackFromTheStart) {
  SoundMgr::PlayBGM("level2");
  Frames(4);
  SoundMgr::Music(false);
  EXPECT_FALSE(SoundMgr::IsBGMPlaying());
  SoundMgr::PlayBGM("levelmenu");  // the level select asks while music is off
  // Cleared so that the history holds only what switching on starts.
  audio().ClearHistory();
  SoundMgr::Music(true);
  EXPECT_EQ(Played(), std::vector<std::string>{"level2"});
  auto voices = audio().ActiveVoices();
  ASSERT_EQ(voices.size(), 1u);
  // The track had run 0.25 s before it was switched off. Position 0 shows a fresh start, not a
  // resume.
  EXPECT_EQ(voices[0].position, 0);
}

TEST_F(SoundMgrTest, EffectsInOneFrameGrowThePool) {
  // No frame runs between the calls, so no player gets free: the pool starts with two and grows by
  // one for each of the last three effects.
  for (int i = 0; i < 5; ++i) SoundMgr::PlayAudio("jump", 1, "mp3");
  EXPECT_EQ(SoundMgr::Instance()->m_SoundAudioSourcePool.size(), 5u);
  EXPECT_EQ(Played().size(), 5u);
  Frames(40, 0.1f);  // every effect has ended: idle players are reused
  SoundMgr::PlayAudio("jump", 0.5f, "mp3");
  EXPECT_EQ(SoundMgr::Instance()->m_SoundAudioSourcePool.size(), 5u);
  EXPECT_FLOAT_EQ(audio().history().back().volume, 0.5f);
  EXPECT_TRUE(audio().history().back().oneShot);
}

// The switch is stored before the manager is first used here. With no track held yet, the one
// asked for while off is remembered and starts on Music(true). An effect asked for while off is
// dropped, so "jump" is heard once, not twice.
TEST_F(SoundMgrTest, StoredSwitchOffSilencesEverythingUntilSwitchedOn) {
  PrefsUtil::SetBool(PrefsKeys::SetModelSound, false);
  SoundMgr::PlayBGM("level1");
  SoundMgr::PlayAudio("jump");
  EXPECT_FALSE(SoundMgr::Music());
  EXPECT_FALSE(SoundMgr::Sound());
  EXPECT_TRUE(Played().empty());
  SoundMgr::Music(true);
  SoundMgr::PlayAudio("jump");
  EXPECT_EQ(Played(), (std::vector<std::string>{"level1", "jump"}));
}

TEST_F(SoundMgrTest, EffectThatCannotLoadIsLoggedOnEveryCallAndLoadedOnce) {
  // One name has no file at all and the other has a file that is no bundle, so both ways of
  // failing are covered.
  WriteContent("DownLoad/AssetBundles/Audio/broken.bytes", "garbage");
  for (int i = 0; i < 2; ++i) {
    SoundMgr::PlayAudio("nosuch");
    SoundMgr::PlayAudio("broken", 1, "wav");
  }
  auto count = [this](const std::string& line) { return std::count(errors().begin(), errors().end(), line); };
  EXPECT_EQ(count("nosuch路径存在错误"), 2);
  EXPECT_EQ(count("broken路径存在错误"), 2);
  // Four calls but two opens, one for each name: the failure is remembered, while the log line is
  // repeated on each call.
  EXPECT_EQ(AssetMgr::Instance()->bundleOpenCount(), 2);
  EXPECT_TRUE(Played().empty());
}

// The new clip has to load before the old one is given up, so a failed load leaves the clip and
// its playback as they were.
TEST_F(SoundMgrTest, TrackThatCannotLoadKeepsTheOldOne) {
  SoundMgr::PlayBGM("level1");
  SoundMgr::PlayBGM("nosuch", 1, "mp3");
  EXPECT_TRUE(LoggedError("nosuch路径存在错误"));
  EXPECT_EQ(SoundMgr::Instance()->m_MusicAudioCSource->clip()->name(), "level1");
  EXPECT_TRUE(SoundMgr::IsBGMPlaying());
}

TEST_F(SoundMgrTest, PauseAndResumeEverything) {
  SoundMgr::PlayBGM("level1");
  SoundMgr::PlayAudio("jump");
  SoundMgr::IsPauseAllAudio(true);
  // A paused track counts as not playing, although its voice still exists.
  EXPECT_FALSE(SoundMgr::IsBGMPlaying());
  for (auto& voice : audio().ActiveVoices()) EXPECT_TRUE(voice.paused);
  SoundMgr::IsPauseAllAudio(false);
  for (auto& voice : audio().ActiveVoices()) EXPECT_FALSE(voice.paused);
  // Both the music and the effect survive the pause. Pausing must not end or free their voices.
  EXPECT_EQ(audio().ActiveVoices().size(), 2u);
}

}  // namespace
}  // namespace lumatoy::test
