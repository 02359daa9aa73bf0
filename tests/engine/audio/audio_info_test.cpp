/*
 * Checks that engine::ProbeAudio recognises WAV, Ogg Vorbis and MP3 bytes, and that it refuses
 * broken ones with a fitting message. The sounds are generated by the fixtures, and two helpers
 * spoil copies of them. All cases sit in one table and pass through one loop, which compares the
 * reported properties on success and a part of the error text on failure.
 */
#include <gtest/gtest.h>

#include "engine/audio/support/sound_fixtures.h"
#include "engine/audio/audio_info.h"

using engine::AudioFormat;

namespace {

// XOR with a non-zero value changes the byte whatever it was, and at() throws if the position is
// past the end.
std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes, size_t at) {
  bytes.at(at) ^= 0x5A;
  return bytes;
}
// keep must not exceed the size, or resize would pad with zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// The format, numbers and length are compared only when ok is true, and errorPart only when it is
// false.
struct ProbeCase {
  const char* label;
  std::vector<uint8_t> bytes;
  bool ok;
  AudioFormat format;
  int frequency, channels;
  double length;
  const char* errorPart;
};

TEST(ProbeAudio, ReadsOrRejectsEachFormat) {
  // An MP3 frame holds 1152 samples, so 100 frames last about 2.61 seconds. The cut of 417 * 9 +
  // 100 bytes leaves nine whole frames and part of a tenth, which must not count.
  const std::vector<ProbeCase> cases = {
      {"wav mono", fixtures::ToneWav(0.5f, 1, 22050), true, AudioFormat::Wav, 22050, 1, 0.5, ""},
      {"wav stereo", fixtures::ToneWav(0.25f, 2, 44100), true, AudioFormat::Wav, 44100, 2, 0.25, ""},
      {"ogg", fixtures::ToneOgg(1.0f, 1, 22050), true, AudioFormat::OggVorbis, 22050, 1, 1.0, ""},
      {"mp3", fixtures::SilentMp3(100), true, AudioFormat::Mp3, 44100, 2, 100 * 1152 / 44100.0, ""},
      {"mp3 with tag", fixtures::SilentMp3(10, true), true, AudioFormat::Mp3, 44100, 2,
       10 * 1152 / 44100.0, ""},
      {"mp3 cut mid-frame", Cut(fixtures::SilentMp3(10), 417 * 9 + 100), true, AudioFormat::Mp3,
       44100, 2, 9 * 1152 / 44100.0, ""},
      {"empty", {}, false, AudioFormat::Wav, 0, 0, 0, "no bytes"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, false,
       AudioFormat::Wav, 0, 0, 0, "not a WAV"},
      {"wav without data", Cut(fixtures::ToneWav(0.1f), 36), false, AudioFormat::Wav, 0, 0, 0,
       "no data chunk"},
      {"wav header only", Cut(fixtures::ToneWav(0.1f), 12), false, AudioFormat::Wav, 0, 0, 0,
       "no format chunk"},
      {"wav zero channels", Damaged(fixtures::ToneWav(0.1f), 22), false, AudioFormat::Wav, 0, 0,
       0, "impossible"},
      {"ogg bit flip", Damaged(fixtures::ToneOgg(0.5f), 200), false, AudioFormat::Wav, 0, 0, 0,
       "checksum"},
      {"ogg cut", Cut(fixtures::ToneOgg(0.5f), 2000), false, AudioFormat::Wav, 0, 0, 0, "truncated"},
      {"mp3 tag only", Cut(fixtures::SilentMp3(3, true), 30), false, AudioFormat::Wav, 0, 0, 0,
       "no complete MPEG"},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.label);
    engine::AudioInfo info;
    std::string error;
    bool ok = engine::ProbeAudio(c.bytes, info, error);
    ASSERT_EQ(ok, c.ok) << error;
    if (ok) {
      EXPECT_EQ(info.format, c.format);
      EXPECT_EQ(info.frequency, c.frequency);
      EXPECT_EQ(info.channels, c.channels);
      // The tolerance is below the 0.026 seconds of one MP3 frame, so a miscount by a single frame
      // fails.
      EXPECT_NEAR(info.lengthSeconds, c.length, 0.01);
    } else {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
}

}  // namespace
