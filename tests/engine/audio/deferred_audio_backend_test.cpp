// The sound device opens a few frames in; what was asked of it before plays from then on as it
// would have.

#include "engine/audio/deferred_audio_backend.h"

#include <gtest/gtest.h>

#include "engine/audio/null_audio_backend.h"

using namespace engine;

namespace {

/// A device that cannot decode anything.
class RefusingBackend final : public NullAudioBackend {
 public:
  std::shared_ptr<AudioClipData> Decode(std::span<const uint8_t>, const AudioInfo&,
                                        std::string& error) override {
    error = "not a sound";
    return nullptr;
  }
};

struct Deferred {
  NullAudioBackend* device = nullptr;
  int opens = 0;
  DeferredAudioBackend backend{[this] {
    ++opens;
    auto made = std::make_unique<NullAudioBackend>();
    device = made.get();
    return made;
  }};

  std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    AudioInfo info;
    info.lengthSeconds = seconds;
    const uint8_t bytes[4] = {1, 2, 3, 4};
    std::string error;
    return std::make_shared<AudioClip>(name, info, backend.Decode(bytes, info, error));
  }
  VoiceId Play(std::shared_ptr<AudioClip> clip, bool loop) {
    VoiceRequest r;
    r.clip = std::move(clip);
    r.loop = loop;
    return backend.Play(r);
  }
};

}  // namespace

TEST(DeferredAudio, SoundsAskedForBeforeTheDeviceOpensStartWhenItDoes) {
  Deferred d;
  auto music = d.Clip("music", 30), click = d.Clip("click", 0.1), door = d.Clip("door", 1);
  VoiceId musicVoice = d.Play(music, true);
  VoiceId clickVoice = d.Play(click, false);
  VoiceId doorVoice = d.Play(door, false);
  d.backend.SetGain(musicVoice, 0.5f);
  d.backend.Stop(clickVoice);
  d.backend.Pause(doorVoice);
  d.backend.Advance(0.016f);
  d.backend.Advance(0.016f);
  EXPECT_EQ(d.opens, 0);  // the first frames pass without the device
  EXPECT_TRUE(d.backend.IsActive(musicVoice));
  EXPECT_FALSE(d.backend.IsActive(clickVoice));

  d.backend.Advance(0.016f);
  ASSERT_EQ(d.opens, 1);
  ASSERT_EQ(d.device->history().size(), 2u);  // the stopped click never reaches it
  EXPECT_EQ(d.device->history()[0].clip, "music");
  EXPECT_TRUE(d.device->history()[0].loop);
  EXPECT_FLOAT_EQ(d.device->history()[0].gain, 0.5f);
  EXPECT_EQ(d.device->history()[1].clip, "door");
  ASSERT_EQ(d.device->ActiveVoices().size(), 2u);
  EXPECT_TRUE(d.device->ActiveVoices()[1].paused);

  // From now on every call goes through, under the voices handed out before.
  d.backend.Resume(doorVoice);
  EXPECT_FALSE(d.device->ActiveVoices()[1].paused);
  d.backend.Stop(musicVoice);
  EXPECT_FALSE(d.backend.IsActive(musicVoice));
  VoiceId again = d.Play(click, false);
  EXPECT_TRUE(d.backend.IsActive(again));
  for (int i = 0; i < 10; ++i) d.backend.Advance(0.016f);
  EXPECT_FALSE(d.backend.IsActive(again));  // the click is over
  EXPECT_EQ(d.opens, 1);
}

TEST(DeferredAudio, AClipTheDeviceCannotDecodeIsAnErrorWhenItWouldPlay) {
  int opens = 0;
  DeferredAudioBackend backend([&] {
    ++opens;
    return std::make_unique<RefusingBackend>();
  });
  AudioInfo info;
  info.lengthSeconds = 2;
  const uint8_t bytes[2] = {0, 0};
  std::string error;
  auto clip = std::make_shared<AudioClip>("noise", info, backend.Decode(bytes, info, error));
  VoiceRequest request;
  request.clip = clip;
  VoiceId voice = backend.Play(request);
  EXPECT_NE(voice, 0u);
  backend.Open();
  backend.Open();
  EXPECT_EQ(opens, 1);
  EXPECT_FALSE(backend.IsActive(voice));
  EXPECT_EQ(backend.Play(request), 0u);  // and stays one, without decoding again
}
