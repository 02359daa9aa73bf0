#pragma once
// The content's font ("Font/font" bundle): loaded through the content loader and registered as
// the default font of the canvas texts. Without it no text could be drawn, so a missing or
// broken font is reported as a fault the game cannot go on from.

#include <string>

namespace engine {
class Engine;
}

namespace lumatoy {

/// Loads the font bundle and makes it the default font. Returns "" on success, else what is
/// wrong, naming the bundle file. Without a canvas service there is nothing to register and it
/// succeeds once the bundle loads.
std::string LoadContentFont(engine::Engine& engine);

}  // namespace lumatoy
