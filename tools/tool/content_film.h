#pragma once
// The intro film step's pieces: the recipe (film/startani.json) and the opening scene's frames.

#include <cstdint>
#include <string>
#include <vector>

namespace lumatoy::tool {

class ContentBuild;

struct FilmRecipe {
  std::string file = "Video/startani.mp4";
  int width = 640, height = 360, fps = 25;
  double seconds = 4;
};

/// Plays the opening scene on the content built so far and appends its frames to `raw` as
/// RGB24; "" on success, else what went wrong.
std::string RenderOpeningScene(ContentBuild& build, const FilmRecipe& recipe,
                               std::vector<uint8_t>& raw);

}  // namespace lumatoy::tool
