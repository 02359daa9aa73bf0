// The canvas draw walk against plain SDL: 5,000 small images (10 x 10 rectangles on a grid)
// drawn by DrawCanvases into the software renderer, and the same rectangles filled by hand
// through SDL's software renderer at the same output size, with the same blend mode, clip and
// colours. The ratio is the walk's overhead.
//
// BM_CanvasOverPlainSdl draws both in turn within each iteration and times each side, so load
// on the machine hits both alike; its counters are the medians of the two sides and the median
// of the per-iteration ratios (canvas / plain). The single-sided benchmarks remain for profiling.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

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

/// A canvas of kImages images drawn by the engine's walk.
struct CanvasScene {
  engine::Engine engine;
  std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer(kWidth, kHeight);
  CanvasScene() {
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
  }
  void Draw() {
    engine::DrawCanvases(engine, *renderer);
    renderer->Present();
  }
  /// Moves one image a little and back in turn: the canvas then walks its objects again.
  void Nudge() {
    engine::Transform& t = engine.roots().front()->GetChild(0)->transform();
    engine::Vec2 p = t.anchoredPosition();
    t.SetAnchoredPosition({p.x, p.y + (m_NudgedUp ? -1.0f : 1.0f)});
    m_NudgedUp = !m_NudgedUp;
  }

 private:
  bool m_NudgedUp = false;
};

/// The same rectangles filled by hand into a software renderer of the same size.
struct PlainSdl {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  // The renderer fills opaque colours unblended (the same pixels, filled in place): so does
  // the plain side, whose colours are all opaque, or the comparison would time two raster paths.
  PlainSdl() { SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE); }
  ~PlainSdl() {
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
  void Draw() {
    const float scale = static_cast<float>(kWidth) / 1920.0f;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect clip{0, 0, kWidth, kHeight};  // the walk keeps drawing inside the canvas too
    SDL_RenderSetClipRect(r, &clip);
    for (int i = 0; i < kImages; ++i) {
      engine::Vec2 c = Cell(i);
      engine::Color k = ColorOf(i);
      SDL_SetRenderDrawColor(r, Uint8(k.r * 255 + 0.5f), Uint8(k.g * 255 + 0.5f), Uint8(k.b * 255 + 0.5f), 255);
      SDL_FRect rect{c.x * scale, kHeight - (c.y + 10) * scale, 10 * scale, 10 * scale};
      SDL_RenderFillRectF(r, &rect);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderPresent(r);
  }
};

void BM_Canvas5000Images(benchmark::State& state) {
  CanvasScene scene;
  for (auto _ : state) scene.Draw();
}
BENCHMARK(BM_Canvas5000Images)->Unit(benchmark::kMicrosecond);

void BM_PlainSdl5000Rects(benchmark::State& state) {
  PlainSdl plain;
  for (auto _ : state) plain.Draw();
}
BENCHMARK(BM_PlainSdl5000Rects)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// Argument 0: nothing on the canvas changes between frames, so it draws from the list it
// keeps. Argument 1: one image moves every frame, so the canvas is walked every frame.
void BM_CanvasOverPlainSdl(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  CanvasScene scene;
  PlainSdl plain;
  using Clock = std::chrono::steady_clock;
  auto time = [](auto&& draw) {
    auto start = Clock::now();
    draw();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  };
  std::vector<double> canvas, sdl, ratio;
  bool canvasFirst = true;
  for (auto _ : state) {
    if (moving) scene.Nudge();
    double c = 0, p = 0;
    // Alternating which side goes first keeps caches and clock steps from favouring one.
    if (canvasFirst) {
      c = time([&] { scene.Draw(); });
      p = time([&] { plain.Draw(); });
    } else {
      p = time([&] { plain.Draw(); });
      c = time([&] { scene.Draw(); });
    }
    canvasFirst = !canvasFirst;
    canvas.push_back(c);
    sdl.push_back(p);
    ratio.push_back(c / p);
  }
  state.counters["canvas_us"] = Median(canvas);
  state.counters["sdl_us"] = Median(sdl);
  state.counters["ratio"] = Median(ratio);
}
BENCHMARK(BM_CanvasOverPlainSdl)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
