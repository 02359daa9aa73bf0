#pragma once
// Our sound synthesizer: a recipe of voices playing note sequences on a beat grid becomes mono
// float samples. The same recipe always gives the same samples (noise comes from a seeded
// generator), so the content build is deterministic.
//
// Recipe (JSON):
//   { "sampleRate": 44100, "bpm": 120, "beats": 24, "loop": true, "gain": 0.8,
//     "voices": [ { "wave": "triangle", "volume": 0.5, "attack": 0.01, "decay": 0.1,
//                   "sustain": 0.7, "release": 0.2, "sweep": 1, "lowpass": 0,
//                   "notes": "C4:1 E4+G4:1 -:2 x:0.5" } ] }
// Waves: sine, triangle, square, saw, noise, kick. A note token is PITCH:BEATS, PITCH being a
// note name with octave (C4, F#3, Bb5), several joined by '+' for a chord, '-' for a rest or
// 'x' for an unpitched hit. "sweep" multiplies the pitch over each note (a jump's rise),
// "lowpass" (Hz, 0 = off) softens bright waves. With "loop", every voice must fill exactly
// "beats" beats and the tails of the last notes wrap to the start, so the loop has no seam.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lumatoy::tool {

struct SynthResult {
  std::vector<float> samples;  // mono, -1..1
  int sampleRate = 44100;
  std::vector<std::string> errors;  // "<JSON pointer>: <what>"
};

SynthResult Synthesize(const nlohmann::json& recipe);

}  // namespace lumatoy::tool
