#pragma once
// Encoded sounds made on the spot, so audio tests need no files: a sine tone as WAV or Ogg
// Vorbis (encoded with libvorbis), and silent MPEG-1 layer III frames as MP3.

#include <cstdint>
#include <vector>

namespace fixtures {

std::vector<uint8_t> ToneWav(float seconds, int channels = 1, int frequency = 22050);
std::vector<uint8_t> ToneOgg(float seconds, int channels = 1, int frequency = 22050);
/// `frames` frames of 1152 samples at 44.1 kHz, 128 kbit/s, optionally behind an ID3v2 tag.
std::vector<uint8_t> SilentMp3(int frames, bool id3Tag = false);

}  // namespace fixtures
