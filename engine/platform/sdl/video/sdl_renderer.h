#pragma once
// The SDL2 drawing backend: a window renderer (hardware with vsync, or software) or an
// offscreen software renderer on a memory surface that needs no display at all. Fonts come
// from SDL_ttf, sprites from SDL_image.

#include <memory>

#include "engine/render/renderer.h"

struct SDL_Window;

namespace engine {

/// A renderer for `window`; `software` forces the software rasterizer (exact, reproducible
/// pixels, no GL loaded). Falls back to software when no hardware renderer opens; nullptr with
/// a log line when none does. `vsync`, when given, says whether presenting waits for the display.
std::unique_ptr<Renderer> CreateSdlRenderer(SDL_Window* window, bool software, bool* vsync = nullptr);
/// A software renderer drawing into a width x height memory surface; nullptr with a log line
/// for a bad size or when SDL fails.
std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height);

}  // namespace engine
