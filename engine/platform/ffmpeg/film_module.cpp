// The entry point of the film module: the FFmpeg decoders built as a library of their own, which
// the desktop game loads only when it has a film to play. FFmpeg's libraries (and the eighty
// codec libraries under them) then cost nothing on a start without the film.

#include <memory>
#include <string>

#include "engine/platform/ffmpeg/ffmpeg_film_decoders.h"

/// Opens `path`; nullptr with `*error` set when it cannot be played. The caller owns the decoder.
extern "C" __attribute__((visibility("default"))) engine::FilmDecoder* lumatoy_film_open(
    const char* path, std::string* error) {
  engine::FfmpegFilmDecoders decoders;
  return decoders.Open(path, *error).release();
}
