#pragma once
// The game's scene and the registration of every component the game's templates may name.
//
// Scene layout (draw order): root "Canvas" (Canvas 1920 x 1080, UIMgr, UIMgrHot) with
//   "Game"    the play container, stretched; moved by the level scroll; holds the hero
//     "GameMgr" the level holder, stretched, carries GameMgr; each level's content goes here
//   "Panels"  stretched, carries the CanvasGroup the panel manager fades in; panels go here
// and a root "SoundMgr".

namespace engine {
class ComponentRegistry;
class Engine;
class GameObject;
}  // namespace engine

namespace lumatoy {

/// The engine's components and every game module's.
void RegisterAllComponents(engine::ComponentRegistry& registry);
/// Every game module's components only (the engine's are registered by the platform start-up).
void RegisterGameComponents(engine::ComponentRegistry& registry);

/// Builds the scene above in `engine` (registering the game components first when the engine's
/// registry does not know them yet) and loads the shared font. Returns the "Canvas" root.
engine::GameObject* BuildGameScene(engine::Engine& engine);

/// BuildGameScene, then shows the main menu: what the game does once started.
engine::GameObject* StartGame(engine::Engine& engine);

}  // namespace lumatoy
