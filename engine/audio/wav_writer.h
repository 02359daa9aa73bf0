#pragma once
// Writes 16-bit PCM WAV files from float samples: the form synthesized sounds take on disk, and
// what tests feed the audio system.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// Interleaved samples in -1..1 (clipped) → a complete RIFF/WAVE file.
std::vector<uint8_t> EncodeWavPcm16(std::span<const float> interleaved, int channels, int frequency);

}  // namespace engine
