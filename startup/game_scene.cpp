/*
 * Registers the game's components and assembles the play scene in code. The build makes the engine
 * current, ensures the registry knows the game types, sets up the font and physics layers, and
 * only then creates objects that may rely on them. Siblings are created back to front: background,
 * play container, panels. StartGame adds the first panel on top of the finished scene, so it needs
 * the UIMgr that the build attached.
 */
#include "startup/game_scene.h"

#include "drawline/drawline_components.h"
#include "engine/audio/audio_components.h"
#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "level/game_mgr.h"
#include "level/level_components.h"
#include "startup/asset_mgr.h"
#include "startup/startup_components.h"
#include "ui/game_ui_components.h"
#include "ui/sound_mgr.h"
#include "ui/back_key.h"
#include "ui/ui_mgr.h"
#include "ui/ui_mgr_hot.h"

namespace lumatoy {

namespace {

constexpr const char* kFontFolder = "Font/";
constexpr const char* kFontName = "font";

// Anchors at the parent's two opposite corners with no extra size make the child cover its parent
// exactly and follow its size: under a 1920 x 1080 parent it is 1920 x 1080.
engine::GameObject* Stretched(engine::GameObject* parent, const char* name) {
  engine::GameObject* object = parent->CreateChild(name);
  object->transform().SetAnchors({0, 0}, {1, 1});
  object->transform().SetSizeDelta({0, 0});
  return object;
}

/// Texts need the content's font; without it they fall back to the renderer's default.
void LoadFont(engine::Engine& engine) {
  // An engine without the UI system has no font library to fill, so the scene can still be built
  // there.
  if (!engine.GetSystem<engine::UiSystem>()) return;
  const Asset* font = AssetMgr::Instance()->LoadObject(kFontFolder, kFontName, "ttf");
  if (!font || font->bytes().empty()) {
    engine::Log::Error("Game scene: the font bundle Font/font is missing; texts use the fallback font");
    return;
  }
  engine::FontLibrary& fonts = engine::UiSystem::FontsOf(engine);
  // Becomes the default only once registered; a failure on either path is logged and the scene is
  // built regardless.
  if (fonts.RegisterFont(kFontName, font->bytes()))
    fonts.SetDefaultFont(kFontName);
  else
    engine::Log::Error("Game scene: the font bundle Font/font holds no usable font");
}

/// Levels are drawn over a calm evening sky: their texts are light and the tiles earthy, and a
/// plain colour keeps every trick readable. It never takes touches.
void AddPlayBackground(engine::GameObject* canvas) {
  auto* sky = Stretched(canvas, "Background")->AddComponent<engine::Image>();
  sky->SetColor({0.16f, 0.22f, 0.32f, 1.0f});
  // A full-screen image that took raycasts could catch touches meant for the play area.
  sky->SetRaycastTarget(false);
}

}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  RegisterStartupComponents(registry);
  RegisterLevelComponents(registry);
  RegisterDrawLineComponents(registry);
  RegisterGameUiComponents(registry);
}

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterUiComponents(registry);
  engine::RegisterAudioComponents(registry);
  RegisterGameComponents(registry);
}

engine::GameObject* BuildGameScene(engine::Engine& engine) {
  engine.MakeCurrent();
  auto* registry = engine.GetSystem<engine::ComponentRegistry>();
  // A registry created here receives the game's types only; the engine's own come through
  // RegisterAllComponents.
  if (!registry) registry = &engine.AddSystem<engine::ComponentRegistry>();
  // GameMgr stands for the whole set: if it is known, none of the game modules is registered
  // again.
  if (!registry->Has(GameMgr::kTypeName)) RegisterGameComponents(*registry);
  LoadFont(engine);
  if (auto* physics = engine.GetSystem<engine::PhysicsWorld>())
    DefineDrawLineLayers(physics->layers());

  engine::GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // Must come before "Game" and "Panels", since later siblings draw over earlier ones.
  AddPlayBackground(canvas);
  engine::GameObject* game = Stretched(canvas, "Game");
  Stretched(game, "GameMgr")->AddComponent<GameMgr>();
  engine::GameObject* panels = Stretched(canvas, "Panels");
  auto* group = panels->AddComponent<engine::CanvasGroup>();
  auto* ui = canvas->AddComponent<UIMgr>();
  // The manager has no panel parent or fade group until these two are set, so they must be in
  // place before the first ShowUI.
  ui->panels = panels;
  ui->group = group;
  canvas->AddComponent<UIMgrHot>();
  canvas->AddComponent<BackKey>();
  engine.CreateObject("SoundMgr")->AddComponent<SoundMgr>();
  return canvas;
}

engine::GameObject* StartGame(engine::Engine& engine) {
  engine::GameObject* canvas = BuildGameScene(engine);
  UIMgr::Instance()->ShowUI("MainPanel");
  return canvas;
}

}  // namespace lumatoy
