// The opening scene played for the intro film: an engine of its own over the content folder
// being built (its tables, font and templates are written by the earlier steps), the
// "hotprefab" template with its "CG" shown, stepped at the film's rate and drawn off screen.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_device.h"
#include "engine/platform/sdl/video/sdl_renderer.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/ui_system.h"
#include "startup/asset_mgr.h"
#include "startup/content_font.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_film.h"

namespace lumatoy::tool {

namespace {

/// Restores the engine that was current and removes the scratch data folder.
struct SceneScope {
  engine::Engine* previous = engine::Engine::Current();
  std::string dataDir;
  ~SceneScope() {
    if (previous) previous->MakeCurrent();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  }
};

std::string ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lumatoy-film-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : "";
}

void InstallServices(engine::Engine& engine, const std::string& contentDir,
                     const std::string& dataDir) {
  engine.AddSystem<engine::Paths>(contentDir, dataDir);
  engine.AddSystem<engine::Input>();
  engine.AliasSystem<engine::Device>(engine.AddSystem<engine::ScriptedDevice>());
  engine.AddSystem<engine::Prefs>("");  // in memory: the film changes no stored value
  engine.AddSystem<engine::PhysicsWorld>();
  engine.AddSystem<engine::TweenSystem>();
  engine::InstallUi(engine);
  RegisterContentComponents(engine.AddSystem<engine::ComponentRegistry>());
}

constexpr float kDropDelay = 0.4f;

/// Every pixel times `a`, for the fades in from and out to black.
void Fade(std::vector<uint8_t>& rgba, float a) {
  if (a >= 1) return;
  const int scale = static_cast<int>(a * 256);
  uint8_t* p = rgba.data();
  for (size_t i = 0, n = rgba.size(); i < n; ++i) p[i] = static_cast<uint8_t>((p[i] * scale) >> 8);
}

/// RGBA to the RGB24 the encoder reads.
void AppendRgb(const std::vector<uint8_t>& rgba, std::vector<uint8_t>& raw) {
  const size_t pixels = rgba.size() / 4, at = raw.size();
  raw.resize(at + pixels * 3);
  const uint8_t* from = rgba.data();
  uint8_t* to = raw.data() + at;
  for (size_t i = 0; i < pixels; ++i, from += 4, to += 3) std::memcpy(to, from, 3);
}

}  // namespace

std::string RenderOpeningScene(ContentBuild& build, const FilmRecipe& recipe,
                               std::vector<uint8_t>& raw) {
  SceneScope scope;
  scope.dataDir = ScratchFolder();
  if (scope.dataDir.empty()) return "no scratch folder for the film";
  const bool editorModel = AssetMgr::EditorModel, usePackage = AssetMgr::UsePackage;
  AssetMgr::UsePackage = true;  // the content being built is the package
  std::string error;
  {
    engine::Engine engine;
    engine.MakeCurrent();
    InstallServices(engine, build.outDir(), scope.dataDir);
    std::unique_ptr<engine::Renderer> renderer =
        engine::CreateOffscreenRenderer(recipe.width, recipe.height);
    if (!renderer) error = "the software renderer cannot be made";
    if (error.empty()) {
      engine.GetSystem<engine::UiSystem>()->SetRenderer(renderer.get());
      error = LoadContentFont(engine);
    }
    const engine::ObjectTemplate* hot =
        error.empty() ? AssetMgr::Instance()->LoadTemplate("Prefabs/Other/", "hotprefab") : nullptr;
    if (error.empty() && !hot) error = "the opening scene (template hotprefab) cannot be loaded";
    engine::GameObject* scene = nullptr;
    if (error.empty()) {
      try {
        engine::GameObject* root = engine::Instantiate(engine, *hot);
        scene = root->FindDeep("CG");
      } catch (const engine::TemplateError& e) {
        error = e.what();
      }
    }
    if (error.empty() && !scene) error = "the template hotprefab has no \"CG\" scene";
    if (error.empty()) {
      // In the game, reaching the pass starts level 1; the film only shows the way there.
      if (engine::GameObject* pass = scene->Find("Pass")) engine.DestroyImmediate(pass);
      scene->SetActive(true);
      // As on the main menu: the hero hangs still a moment, then drops.
      engine::GameObject* player = scene->FindDeep("Player");
      engine::Rigidbody2D* body = player ? player->GetComponent<engine::Rigidbody2D>() : nullptr;
      if (body) body->SetBodyType(engine::RigidbodyType2D::Static);
      const int frames = static_cast<int>(recipe.seconds * recipe.fps + 0.5);
      engine::PixelBuffer pixels;
      raw.reserve(static_cast<size_t>(recipe.width) * recipe.height * 3 * frames);
      for (int i = 0; i < frames && error.empty(); ++i) {
        if (body && i == static_cast<int>(kDropDelay * recipe.fps))
          body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        engine.Frame(1.0f / recipe.fps);
        renderer->Clear(engine::Color::Black());
        engine::DrawCanvases(engine, *renderer);
        if (!renderer->ReadPixels(pixels)) {
          error = "the frame cannot be read back";
          break;
        }
        const float t = static_cast<float>(i) / recipe.fps;
        Fade(pixels.rgba,
             std::clamp(std::min(t / 0.4f, static_cast<float>(recipe.seconds - t) / 0.3f), 0.0f,
                        1.0f));
        AppendRgb(pixels.rgba, raw);
      }
    }
  }
  AssetMgr::EditorModel = editorModel;
  AssetMgr::UsePackage = usePackage;
  return error;
}

}  // namespace lumatoy::tool
