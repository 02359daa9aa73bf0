#pragma once
// What an encoded sound is before any backend decodes it: its container, rate, channel count
// and length. Probing walks the file's own structure (WAV chunks, Ogg pages, MPEG frames), so
// a truncated or foreign file is refused with a reason instead of reaching a decoder.

#include <cstdint>
#include <span>
#include <string>

namespace engine {

enum class AudioFormat { Wav, OggVorbis, Mp3 };

const char* AudioFormatName(AudioFormat format);

struct AudioInfo {
  AudioFormat format = AudioFormat::Wav;
  int frequency = 0;        ///< samples per second
  int channels = 0;
  double lengthSeconds = 0;
};

/// Fills `info` from the bytes of a WAV, Ogg Vorbis or MP3 file; false with `error` set when the
/// bytes are none of these or are damaged.
bool ProbeAudio(std::span<const uint8_t> bytes, AudioInfo& info, std::string& error);

}  // namespace engine
