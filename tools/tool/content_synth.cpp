/*
 * Turns a JSON recipe into mono samples in two phases, checking and then rendering. Synthesize
 * reads the timing, ReadVoice and ParseNotes fill one Voice per entry, and all of them add their
 * complaints to one shared error list. Rendering starts only when that list is empty, because
 * RenderNote and Envelope divide by values that the range checks keep above zero. The sounding
 * notes are mixed into one buffer, which is scaled to the requested peak at the end.
 */
#include "tools/tool/content_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace lumatoy::tool {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Note {
  std::vector<double> frequencies;  // empty: a rest
  bool hit = false;                 // unpitched
  double startBeat = 0, beats = 0;
};

// Envelope times are in seconds. totalBeats is both the cursor where ParseNotes places the next
// note and the length that Synthesize compares with the recipe.
struct Voice {
  std::string wave = "sine";
  double volume = 0.5, attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.1, sweep = 1,
         lowpass = 0;
  std::vector<Note> notes;
  double totalBeats = 0;
};

/// Frequency of a note name such as "C4", "F#3", "Bb5"; 0 when it is not one.
double NoteFrequency(const std::string& name) {
  static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G relative to C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = semis[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#')
    semitone++, at++;
  else if (name[at] == 'b')
    semitone--, at++;
  // The octave is one digit and must end the name: "C10" is refused, and a bare "C#" fails before
  // name[at] is read.
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
  // Octaves start at C and A4 is 69: 12 * (4 + 1) + 9 = 69, which gives 440 Hz. Accidentals may
  // cross an octave, so Cb4 is 59, the same as B3.
  int midi = 12 * (name[at] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void ParseNotes(const std::string& text, Voice& voice, const std::string& path,
                std::vector<std::string>& errors) {
  std::istringstream tokens(text);
  std::string token;
  for (int index = 0; tokens >> token; ++index) {
    const std::string where = path + ": note " + std::to_string(index) + " \"" + token + "\"";
    size_t colon = token.find(':');
    Note note;
    note.startBeat = voice.totalBeats;
    char* end = nullptr;
    note.beats = colon == std::string::npos ? 0 : std::strtod(token.c_str() + colon + 1, &end);
    // end stays null without a colon and points at leftover text in "C4:1z". Writing !(beats > 0)
    // also refuses NaN. A refused token does not move the cursor.
    if (colon == std::string::npos || !end || *end || !(note.beats > 0) || note.beats > 1024) {
      errors.push_back(where + ": expected PITCH:BEATS with a positive length");
      continue;
    }
    std::string pitch = token.substr(0, colon);
    if (pitch == "x")
      note.hit = true;
    else if (pitch != "-") {
      std::istringstream chord(pitch);
      for (std::string part; std::getline(chord, part, '+');) {
        double f = NoteFrequency(part);
        if (f == 0) errors.push_back(where + ": \"" + part + "\" is not a note name");
        note.frequencies.push_back(f);
      }
    }
    voice.totalBeats += note.beats;
    voice.notes.push_back(note);
  }
}

// phase counts cycles, and only its fraction p matters: the triangle falls from 1 at p = 0 to -1
// at p = 0.5. Noise ignores the phase and advances the caller's generator instead.
double Oscillator(const std::string& wave, double phase, uint32_t& noise) {
  double p = phase - std::floor(phase);
  if (wave == "triangle") return 4 * std::abs(p - 0.5) - 1;
  if (wave == "square") return p < 0.5 ? 1 : -1;
  if (wave == "saw") return 2 * p - 1;
  if (wave == "noise") {
    noise = noise * 1664525u + 1013904223u;  // a fixed LCG: the same noise on every build
    return static_cast<double>(noise >> 8) / 8388608.0 - 1;
  }
  return std::sin(2 * kPi * p);
}

// Gain at t seconds: up to 1 over the attack, down to sustain over the decay, then level. With
// attack 0.01, decay 0.1 and sustain 0.7, t = 0.06 gives 1 - 0.3 * 0.05 / 0.1 = 0.85. Past the
// gate it also fades linearly to 0 over the release.
double Envelope(const Voice& v, double t, double gate) {
  double level = t < v.attack             ? t / v.attack
                 : t < v.attack + v.decay ? 1 - (1 - v.sustain) * (t - v.attack) / v.decay
                                          : v.sustain;
  if (t > gate) level *= std::max(0.0, 1 - (t - gate) / v.release);
  return std::clamp(level, 0.0, 1.0);
}

void RenderNote(const Voice& v, const Note& note, double beatSeconds, int rate, uint32_t& noise,
                std::vector<float>& out, bool loop) {
  const double gate = note.beats * beatSeconds;
  // Computed from the beat position, not from the previous note's samples, so rounding to whole
  // samples does not add up along the voice.
  const size_t begin = static_cast<size_t>(std::llround(note.startBeat * beatSeconds * rate));
  const size_t length = static_cast<size_t>((gate + v.release) * rate);
  // At least one phase, because a kick uses phases[0] even for an "x" that has no frequencies.
  std::vector<double> phases(std::max<size_t>(1, note.frequencies.size()), 0);
  double filtered = 0;
  // Coefficient of a one-pole low-pass filter; 1 lets samples through unchanged. 1000 Hz at a rate
  // of 44100 gives about 0.13.
  const double alpha = v.lowpass > 0 ? 1 - std::exp(-2 * kPi * v.lowpass / rate) : 1;
  for (size_t i = 0; i < length; ++i) {
    size_t at = begin + i;
    if (at >= out.size()) {
      if (!loop) break;
      at %= out.size();
    }
    const double t = static_cast<double>(i) / rate;
    // Bends the pitch from 1 to sweep along the gate, then holds it through the release: sweep 2
    // gives about 1.41 halfway.
    const double bend = std::pow(v.sweep, std::min(t, gate) / gate);
    double sample = 0;
    if (v.wave == "kick") {
      // A falling sine: the body of a drum.
      phases[0] += (50 + 110 * std::exp(-t * 30)) / rate;
      sample = std::sin(2 * kPi * phases[0]);
    } else if (note.hit || v.wave == "noise") {
      sample = Oscillator("noise", 0, noise);
    } else {
      for (size_t k = 0; k < note.frequencies.size(); ++k) {
        // The phase is accumulated step by step, so a changing pitch causes no jump in the wave.
        phases[k] += note.frequencies[k] * bend / rate;
        sample += Oscillator(v.wave, phases[k], noise) / note.frequencies.size();
      }
    }
    filtered += alpha * (sample - filtered);
    out[at] += static_cast<float>(filtered * v.volume * Envelope(v, t, gate));
  }
}

// A missing key keeps the default in out; a value of the wrong type or out of range is reported
// and leaves out untouched.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out, double lo, double hi,
          const std::string& path, std::vector<std::string>& errors) {
  if (!j.contains(key)) return;
  if (!j[key].is_number() || j[key].get<double>() < lo || j[key].get<double>() > hi) {
    errors.push_back(path + "/" + key + ": expected a number from " + std::to_string(lo) + " to " +
                     std::to_string(hi));
    return;
  }
  out = j[key].get<T>();
}

Voice ReadVoice(const nlohmann::json& j, const std::string& path,
                std::vector<std::string>& errors) {
  Voice v;
  if (!j.is_object()) {
    errors.push_back(path + ": a voice is an object");
    return v;
  }
  v.wave = j.value("wave", std::string("sine"));
  static const char* waves[] = {"sine", "triangle", "square", "saw", "noise", "kick"};
  if (std::find(std::begin(waves), std::end(waves), v.wave) == std::end(waves))
    errors.push_back(path + "/wave: unknown wave \"" + v.wave + "\"");
  Read(j, "volume", v.volume, 0, 1, path, errors);
  Read(j, "attack", v.attack, 0.0005, 10, path, errors);
  Read(j, "decay", v.decay, 0.0005, 10, path, errors);
  Read(j, "sustain", v.sustain, 0, 1, path, errors);
  Read(j, "release", v.release, 0.0005, 10, path, errors);
  Read(j, "sweep", v.sweep, 0.05, 20, path, errors);
  Read(j, "lowpass", v.lowpass, 0, 20000, path, errors);
  if (!j.contains("notes") || !j["notes"].is_string())
    errors.push_back(path + "/notes: expected a note string");
  else
    ParseNotes(j["notes"].get<std::string>(), v, path + "/notes", errors);
  return v;
}

}  // namespace

SynthResult Synthesize(const nlohmann::json& recipe) {
  SynthResult result;
  auto& errors = result.errors;
  double bpm = 120, beats = 0, gain = 0.8;
  Read(recipe, "sampleRate", result.sampleRate, 8000, 48000, "", errors);
  Read(recipe, "bpm", bpm, 20, 1200, "", errors);
  Read(recipe, "beats", beats, 0.01, 512, "", errors);
  Read(recipe, "gain", gain, 0.05, 1, "", errors);
  if (!recipe.contains("beats")) errors.push_back("/beats: the length in beats is required");
  const bool loop = recipe.value("loop", false);
  if (!recipe.contains("voices") || !recipe["voices"].is_array() || recipe["voices"].empty()) {
    errors.push_back("/voices: expected a list of voices");
    return result;
  }
  std::vector<Voice> voices;
  for (size_t i = 0; i < recipe["voices"].size(); ++i) {
    const std::string path = "/voices/" + std::to_string(i);
    voices.push_back(ReadVoice(recipe["voices"][i], path, errors));
    // The tolerance below absorbs rounding in sums of fractional beats. A voice that does not loop
    // may end early.
    const double filled = voices.back().totalBeats;
    if (loop ? std::abs(filled - beats) > 1e-9 : filled > beats + 1e-9)
      errors.push_back(path + "/notes: fills " + std::to_string(filled) + " beats of " +
                       std::to_string(beats) +
                       (loop ? " (a loop's voices must fill it exactly)" : ""));
  }
  if (!errors.empty()) return result;
  const double beatSeconds = 60 / bpm;
  result.samples.assign(static_cast<size_t>(std::llround(beats * beatSeconds * result.sampleRate)),
                        0.0f);
  for (size_t i = 0; i < voices.size(); ++i) {
    // Each voice has its own seed, so two noise voices differ, and the state runs on from note to
    // note.
    uint32_t noise = 0x9e3779b9u + static_cast<uint32_t>(i);
    for (const Note& note : voices[i].notes)
      if (note.hit || !note.frequencies.empty())
        RenderNote(voices[i], note, beatSeconds, result.sampleRate, noise, result.samples, loop);
  }
  float peak = 0;
  for (float s : result.samples) peak = std::max(peak, std::abs(s));
  // Silence is left alone, since dividing by a zero peak would make NaN.
  if (peak > 0)
    for (float& s : result.samples) s = static_cast<float>(s * gain / peak);
  return result;
}

}  // namespace lumatoy::tool
