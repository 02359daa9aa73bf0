#pragma once
// The desktop window and its frame loop: a resizable 1280 x 720 window (or full screen, F11),
// frames at the display rate with their real durations (drawn and presented only when what
// they show changed), keys, mouse, fingers and text typed into the engine's input, focus
// changes to the components, F12 screenshots, the device panel on top, and a clean quit when
// the window closes. With a screenshot asked and no display it
// draws off screen instead, without a window.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/sdl/desktop_options.h"

namespace engine {

class DevicePanel;
class ErrorScreen;
class FrameRecorder;
class Renderer;
class SdlInputBridge;

class SdlRunner {
 public:
  explicit SdlRunner(DesktopOptions options);
  ~SdlRunner();
  SdlRunner(const SdlRunner&) = delete;
  SdlRunner& operator=(const SdlRunner&) = delete;

  /// Opens the window (or the off-screen target) and hands the renderer to the engine's UI;
  /// false with a log line when neither can be made.
  bool Open(Engine& engine);
  /// Runs frames until the window closes, the game quits or the asked frames are done;
  /// returns the exit code.
  int Run(Engine& engine);

  static constexpr int kWindowWidth = 1280;
  static constexpr int kWindowHeight = 720;
  static constexpr int kMinWindowWidth = 640;
  static constexpr int kMinWindowHeight = 360;

 private:
  bool OpenWindow();
  void HandleEvent(Engine& engine, const SDL_Event& event);
  bool HandleKey(Engine& engine, const SDL_KeyboardEvent& key);
  void DrawFrame(Engine& engine);
  /// Writes the frame drawn so far; `path` "" names one in the data folder.
  bool Screenshot(Engine& engine, std::string path);
  void ToggleFullscreen();
  void EnsurePanelFont();
  void WaitForDisplayRate(Uint64 frameStart);

  DesktopOptions m_Options;
  SDL_Window* m_Window = nullptr;
  std::unique_ptr<Renderer> m_Renderer;
  std::unique_ptr<FrameRecorder> m_Frame;  // the frame being drawn, shown only when it changed
  std::unique_ptr<DevicePanel> m_Panel;
  /// Set once the game reported a fault it cannot go on from: the frames stop, the screen says why.
  std::unique_ptr<ErrorScreen> m_ErrorScreen;
  int m_ErrorFrames = 0;
  std::unique_ptr<SdlInputBridge> m_Input;
  std::string m_PanelFont;
  bool m_PanelFontTried = false;
  bool m_Offscreen = false;
  bool m_Quit = false;
  bool m_Shown = false;  // the window is shown with its first frame
  bool m_ScreenshotPending = false;
  int m_DisplayRate = 60;
  bool m_Vsync = false;  // presenting waits for the display; otherwise the loop paces itself
  bool m_SdlStarted = false;
};

}  // namespace engine
