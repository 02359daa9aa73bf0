#pragma once
// Runs the game headless as the desktop does (real packaged content, real physics, a scripted
// device, prefs in a data folder that survives a relaunch) and drives it as a player would:
// touches on named objects through the engine's input, keys held and released, waits.
// Finding an object that is not there fails the test at the caller's line.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/render/renderer.h"
#include "support/error_log.h"
#include "support/headless_game.h"

namespace engine {
class Input;
class ScriptedDevice;
}  // namespace engine

namespace lumatoy {
class GameMgr;
}

namespace lumatoy::test {

class GameRunner {
 public:
  /// A fresh data folder (removed with the runner); no game runs until Launch.
  GameRunner() = default;
  ~GameRunner();

  /// Starts the game as the executable does (scene, then the main menu) on the same data.
  void Launch();
  /// From the next Launch on, texts measure with the packaged font as the window does (an
  /// offscreen renderer supplies the fonts) instead of the fixed headless metrics.
  void MeasureWithRealFonts() { m_RealFonts = true; }
  /// Ends the running game; its stored data stays for the next Launch.
  void Quit();

  engine::Engine& engine() { return m_Game.engine(); }
  engine::ScriptedDevice& device();
  engine::Input& input();
  GameMgr& game();

  /// Frames of 1/60 s.
  void Frames(int count);
  void Wait(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  /// Runs frames until `done` holds; false when `seconds` pass first.
  bool WaitUntil(const std::function<bool()>& done, float seconds);

  /// The active object at `path` from a scene root ("Canvas/Panels/MainPanel/..."), or null.
  engine::GameObject* Find(const std::string& path);
  bool IsShown(const std::string& path) { return Find(path) != nullptr; }
  /// The panel's object under "Canvas/Panels" when it is shown.
  bool PanelShown(const std::string& panel) { return IsShown("Canvas/Panels/" + panel); }

  /// A finger pressed and lifted on the centre of the object at `path`.
  bool Click(const std::string& path);
  bool Tap(engine::Vec2 point);
  /// Puts finger `finger` down on the centre of the object at `path` (and keeps it there).
  bool Press(const std::string& path, int finger = 0);
  /// Lifts finger `finger` where it was put down.
  void Lift(int finger = 0);
  /// A finger held on the object at `path` for `seconds`, then lifted.
  bool Hold(const std::string& path, float seconds);
  /// Presses `key`, keeps it down for `seconds` of frames, releases it.
  void HoldKey(engine::Key key, float seconds);
  /// One short press of `key` (down for one frame).
  void PressKey(engine::Key key) { HoldKey(key, 1.0f / 60.0f); }
  /// Holds `key` until `done` holds (or `seconds` pass); false on time-out.
  bool HoldKeyUntil(engine::Key key, const std::function<bool()>& done, float seconds);

  /// The hero of trick play, or null.
  engine::GameObject* hero();
  /// The hero's world position.
  engine::Vec2 heroPos();
  /// The colliders whose bounds meet `area`, one line each (for messages of failed scripts).
  std::string CollidersIn(engine::Rect area);
  /// Lines logged as errors since the last Launch.
  const std::vector<std::string>& errors() const { return m_Log.lines; }

 private:
  engine::Vec2 CenterOf(engine::GameObject& object) const;
  ErrorLog m_Log;
  bool m_RealFonts = false;
  std::unique_ptr<engine::Renderer> m_Renderer;  // outlives the engine that measures with it
  HeadlessGame m_Game{"walk", false};  // its data folder outlives a Quit
  std::map<int, engine::Vec2> m_Fingers;  // fingers down and where
};

}  // namespace lumatoy::test
