// The canvas draw walk against plain SDL: 5,000 small images (10 x 10 rectangles on a grid)
// drawn by DrawCanvases into the software renderer, and the same rectangles filled by hand
// through SDL's software renderer at the same output size. The ratio is the walk's overhead.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/sdl/video/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kImages = 5000;
constexpr int kWidth = 1280, kHeight = 720;

/// Image i's lower-left corner in canvas units (1920 x 1080) on a 100-column grid.
engine::Vec2 Cell(int i) { return {10.0f + (i % 100) * 19.0f, 10.0f + (i / 100) * 21.0f}; }

engine::Color ColorOf(int i) { return {(i % 7) / 7.0f, (i % 5) / 5.0f, 0.5f, 1}; }

void BM_Canvas5000Images(benchmark::State& state) {
  engine::Engine engine;
  auto renderer = engine::CreateOffscreenRenderer(kWidth, kHeight);
  engine::InstallUi(engine).SetRenderer(renderer.get());
  engine::GameObject* root = engine.CreateObject("Canvas");
  root->AddComponent<engine::Canvas>();
  for (int i = 0; i < kImages; ++i) {
    engine::GameObject* o = root->CreateChild("img");
    o->transform().SetSizeDelta({10, 10});
    engine::Vec2 c = Cell(i);
    o->transform().SetPosition(engine::Vec3{c.x + 5, c.y + 5, 0});
    o->AddComponent<engine::Image>()->SetColor(ColorOf(i));
  }
  engine.Frame(1.0f / 60);
  for (auto _ : state) {
    engine::DrawCanvases(engine, *renderer);
    renderer->Present();
  }
}
BENCHMARK(BM_Canvas5000Images)->Unit(benchmark::kMicrosecond);

void BM_PlainSdl5000Rects(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const float scale = static_cast<float>(kWidth) / 1920.0f;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kImages; ++i) {
      engine::Vec2 c = Cell(i);
      engine::Color k = ColorOf(i);
      SDL_SetRenderDrawColor(r, Uint8(k.r * 255), Uint8(k.g * 255), Uint8(k.b * 255), 255);
      SDL_FRect rect{c.x * scale, kHeight - (c.y + 10) * scale, 10 * scale, 10 * scale};
      SDL_RenderFillRectF(r, &rect);
    }
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_PlainSdl5000Rects)->Unit(benchmark::kMicrosecond);

}  // namespace
