#pragma once
// Film playback behind an interface: a decoder turns a film file into RGBA frames in order;
// the platform installs a FilmDecoders service that opens them (FFmpeg on the desktop). Games
// use the FilmPlayer component (engine/ui/film_player.h), never a decoder backend directly.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

struct FilmFrame {
  int width = 0, height = 0;
  /// Seconds from the start of the film at which the frame shows.
  double time = 0;
  /// RGBA8, rows top to bottom.
  std::vector<std::uint8_t> rgba;
};

class FilmDecoder {
 public:
  virtual ~FilmDecoder() = default;
  /// Length in seconds (0 when the file does not say).
  virtual double Length() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// The next frame in display order; false at the end of the film or on a decoding error.
  virtual bool NextFrame(FilmFrame& out) = 0;
};

class FilmDecoders : public EngineSystem {
 public:
  /// Whether Open answers without waiting. A service that loads its decoders in the background
  /// says false until they are loaded (or have failed to load).
  virtual bool Ready() { return true; }
  /// Opens the film file at `path`; nullptr with `error` set when it cannot be played.
  virtual std::unique_ptr<FilmDecoder> Open(const std::string& path, std::string& error) = 0;
};

}  // namespace engine
