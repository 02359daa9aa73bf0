#pragma once
// The first scene of the game and the login that ends it.
//
// Roots: "Global" (Global), "StartCanvas" (Canvas drawn over the game's) holding
//   "LoginBG"   the start background with the game's title
//   "Loading"   LoadingScreen: the progress bar ("Bar") and its caption, shown while unpacking or
//               downloading
//   "UpdateApp" the application-update prompt, hidden until the server asks for a newer app
//   "Video"     PlayVideoCom + FilmPlayer: the intro film on the first start
// and "Start" (SDKStartGame) with its child "DownLoad" (DownLoadAsset), which the start step
// keeps hidden until the content step may begin.

#include <functional>
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace lumatoy {

struct BootOptions {
  /// Sends the player to the store page (the update prompt's button).
  std::function<void()> openStore;
  /// Runs once the main menu is up (a start screen chosen on the command line).
  std::function<void()> afterLogin;
  /// Run from the packaged content without unpacking or downloading.
  bool usePackage = false;
  /// No intro film (a start straight onto a chosen screen).
  bool skipFilm = false;
};

/// Builds the first scene; the boot then runs frame by frame.
void BuildBootScene(engine::Engine& engine, BootOptions options);

/// The login: checks the content the game cannot start without, creates the login template
/// "loginprefab" at the scene root and shows the main menu. A missing or broken file is
/// reported as a fatal error naming it.
void StartLoginGame(engine::Engine& engine);

}  // namespace lumatoy
