#pragma once
// Films decoded with FFmpeg's libraries (libavformat, libavcodec, libswscale) into RGBA frames.

#include "engine/platform/film_decoder.h"

namespace engine {

class FfmpegFilmDecoders final : public FilmDecoders {
 public:
  std::unique_ptr<FilmDecoder> Open(const std::string& path, std::string& error) override;
};

}  // namespace engine
