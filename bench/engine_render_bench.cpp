// One software-rendered frame of a busy canvas: 500 images (rectangles, rounded rectangles and
// circles) and 50 texts, drawn at 1280 x 720 without a display. Text lines are cached as
// textures, so a steady frame renders no glyphs; the cold case shows the first frame's cost.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/platform/sdl/video/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// Member initializers run before the constructor body, so the renderer already exists when the UI
// system is handed its bare pointer. The scene keeps ownership of it.
struct Scene {
  Engine engine;
  std::unique_ptr<Renderer> renderer = CreateOffscreenRenderer(1280, 720);

  Scene() {
    InstallUi(engine).SetRenderer(renderer.get());
    std::ifstream in("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", std::ios::binary);
    renderer->fonts().RegisterFont(
        "font", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    renderer->fonts().SetDefaultFont("font");
    GameObject* root = engine.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    for (int i = 0; i < 500; ++i) {
      GameObject* o = root->CreateChild("img");
      o->transform().SetSizeDelta({60, 60});
      // Lays the images out 25 to a row, 75 apart across and 50 down: image 499 is column 24 of
      // row 19, at (1840, 990).
      o->transform().SetPosition(Vec3{float(40 + (i % 25) * 75), float(40 + (i / 25) * 50), 0});
      auto* img = o->AddComponent<Image>();
      img->SetShape(static_cast<Image::Shape>(i % 3));
      // Shape, red and green cycle with periods 3, 7 and 5, so a combination returns only after
      // 105 images. Alpha 0.9 keeps every image translucent.
      img->SetColor({(i % 7) / 7.0f, (i % 5) / 5.0f, 0.5f, 0.9f});
    }
    for (int i = 0; i < 50; ++i) {
      GameObject* o = root->CreateChild("text");
      o->transform().SetSizeDelta({360, 60});
      o->transform().SetPosition(Vec3{float(200 + (i % 5) * 380), float(60 + (i / 5) * 100), 0});
      auto* t = o->AddComponent<Text>();
      // The number makes all 50 strings different, so no text can reuse another's cached line; odd
      // ones mix Chinese and Latin glyphs.
      t->SetText(i % 2 ? "关卡 " + std::to_string(i) : "Level " + std::to_string(i));
      t->SetFontSize(40);
    }
  }
};

void BM_SoftwareFrame500Images50Texts(benchmark::State& state) {
  Scene scene;
  DrawCanvases(scene.engine, *scene.renderer);  // warm the text cache
  scene.renderer->Present();
  for (auto _ : state) {
    DrawCanvases(scene.engine, *scene.renderer);
    scene.renderer->Present();
  }
}
BENCHMARK(BM_SoftwareFrame500Images50Texts)->Unit(benchmark::kMillisecond);

// Each iteration needs a new Scene, because a drawn one has its text lines cached already.
void BM_FirstFrameRendersAllTexts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    state.ResumeTiming();
    DrawCanvases(scene->engine, *scene->renderer);
    scene->renderer->Present();
    state.PauseTiming();
    // Destroyed while the clock is paused; left to the end of the scope, the teardown would be
    // timed.
    scene.reset();
    state.ResumeTiming();
  }
}
// The count is fixed because the library otherwise picks it from timed work alone, and the paused
// scene building would stretch the run.
BENCHMARK(BM_FirstFrameRendersAllTexts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
