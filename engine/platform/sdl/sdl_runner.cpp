/*
 * Opens a window or an off-screen target and then drives the engine frame by frame until something
 * ends the loop. Open must succeed before Run, which uses the renderer, frame recorder and input
 * bridge made there. Each pass of Run handles pending events, advances the engine, records a
 * frame, flushes it, saves a screenshot if one is due and presents. Event handlers mostly leave
 * flags such as m_Quit and m_ScreenshotPending, which Run acts on at fixed points. A raised fatal
 * error replaces the engine's frames with an error screen for the rest of the run.
 */
#include "engine/platform/sdl/sdl_runner.h"

#include <time.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/fatal_error.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "engine/platform/sdl/desktop_device.h"
#include "engine/platform/sdl/device_panel.h"
#include "engine/platform/sdl/error_screen.h"
#include "engine/platform/sdl/sdl_input_bridge.h"
#include "engine/platform/sdl/services/desktop_ad_network.h"
#include "engine/platform/sdl/video/renderer_choice.h"
#include "engine/platform/sdl/video/sdl_renderer.h"
#include "engine/render/frame_recorder.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// A variable that is set but empty counts as unset. Without a display variable, an explicitly
// chosen SDL driver still counts as a display unless it is one of the two that show nothing.
bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
}

// The fields run from year down to second, so sorting the files by name also sorts them by time.
std::string TimestampName() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", &local);
  return name;
}

constexpr const char* kPanelFontName = "__device_panel";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace

SdlRunner::SdlRunner(DesktopOptions options) : m_Options(std::move(options)) {}

SdlRunner::~SdlRunner() {
  // The input bridge and the frame recorder were both built on a reference to the renderer, so
  // they go before it.
  m_Input.reset();
  m_Frame.reset();
  m_Renderer.reset();  // before its window
  if (m_Window) SDL_DestroyWindow(m_Window);
  if (m_SdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlRunner::Open(Engine& engine) {
  // Headless alone does not select off-screen drawing: a screenshot must be asked for too. Without
  // one, Open goes on to try a window.
  m_Offscreen = !m_Options.screenshot.empty() && (m_Options.headless || !HasDisplay());
  if (m_Offscreen) {
    m_Renderer = CreateOffscreenRenderer(kWindowWidth, kWindowHeight);
  } else if (OpenWindow()) {
    RendererChoice choice = ChooseRenderer(ReadRendererFacts(m_Window, m_Options.software));
    m_Renderer = CreateSdlRenderer(m_Window, choice.software, &m_Vsync);
    Log::Info(std::string(choice.software ? "software" : "GPU") + " renderer (" +
              (m_Vsync ? "vsync" : "paced by the loop") + "): " + choice.reason);
  }
  if (!m_Renderer) {
    Log::Error("no renderer could be made: the game cannot show anything");
    return false;
  }
  // From here on the order matters: the recorder and the input bridge take references to the
  // renderer, which must therefore exist. The UI gets a raw pointer, and ownership stays with the
  // runner.
  m_Frame = std::make_unique<FrameRecorder>(*m_Renderer);
  if (auto* ui = engine.GetSystem<UiSystem>()) ui->SetRenderer(m_Renderer.get());
  if (auto* device = engine.GetSystem<DesktopDevice>())
    m_Panel = std::make_unique<DevicePanel>(*device, engine.GetSystem<DesktopAdNetwork>());
  m_Input = std::make_unique<SdlInputBridge>(engine, m_Window, *m_Renderer);
  return true;
}

bool SdlRunner::OpenWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("the window cannot be opened (") + SDL_GetError() +
               "); without a display run with --headless, or --screenshot FILE");
    return false;
  }
  // Set before the window is created, so the destructor shuts the subsystems down even when
  // SDL_CreateWindow fails.
  m_SdlStarted = true;
  // Hidden until its first frame is drawn: the window appears with the game in it, not blank
  // while the game boots.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (m_Options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  m_Window = SDL_CreateWindow("Lumatoy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kWindowWidth, kWindowHeight, flags);
  if (!m_Window) {
    Log::Error(std::string("the window cannot be opened: ") + SDL_GetError());
    return false;
  }
  // Below this the play area's texts and buttons are too small to read or hit.
  SDL_SetWindowMinimumSize(m_Window, kMinWindowWidth, kMinWindowHeight);
  SDL_DisplayMode mode;
  // SDL reports a rate of 0 when it does not know it. The default of 60 then stays, which also
  // keeps WaitForDisplayRate from dividing by zero.
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_Window), &mode) == 0 &&
      mode.refresh_rate > 0)
    m_DisplayRate = mode.refresh_rate;
  return true;
}

int SdlRunner::Run(Engine& engine) {
  const bool fixedFrames = !m_Options.screenshot.empty();  // screenshots come out the same
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  while (!m_Quit && !engine.quitRequested()) {
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(engine, event);
    if (m_Quit) break;
    // The cast applies to the tick difference, so the division is done in floating point: 16,000
    // ticks at 1,000,000 per second give 0.016 s. Runs for a screenshot step by 1/60 s however
    // long the frame really took.
    float dt = fixedFrames ? 1.0f / 60 : static_cast<float>(start - last) / frequency;
    last = start;
    if (!m_ErrorScreen) {
      engine.Frame(dt);
      m_Input->SyncTextInput();
      m_Input->EndWheelPinchIfIdle(SDL_GetTicks());
      // Checked right after the engine's frame, so the error screen is already drawn in the same
      // pass. From the next pass on, engine.Frame is no longer called.
      if (auto* fatal = engine.GetSystem<FatalError>(); fatal && fatal->raised())
        m_ErrorScreen = std::make_unique<ErrorScreen>(fatal->message());
    }
    if (m_ErrorScreen) m_ErrorScreen->Draw(*m_Frame), ++m_ErrorFrames;
    else DrawFrame(engine);
    // Frames of the error screen count toward --frames and --after-frames like game frames.
    int frame = engine.time().frameCount() + m_ErrorFrames;
    // The engine's count stands still once the error screen is up, so the sum keeps growing: 10
    // engine frames and 3 error frames make 13. Without this, a run waiting for a later frame
    // would never end.
    const bool finalShot = fixedFrames && frame >= m_Options.afterFrames;
    // Flush skips a frame that looks like the last one, so a frame to be saved is forced to be
    // drawn.
    if (finalShot || m_ScreenshotPending) m_Frame->Invalidate();
    // An unchanged frame is neither drawn nor presented: the loop sleeps to the next step.
    const bool drawn = m_Frame->Flush();
    // The && binds tighter than the ?:, so the exit code is 0 only when the file was saved and no
    // error screen is up. An image of the error screen is still written, but the run reports 1.
    if (finalShot) return Screenshot(engine, m_Options.screenshot) && !m_ErrorScreen ? 0 : 1;
    // Saved after Flush has drawn the frame and before Present, since a back buffer's contents are
    // not dependable once it has been presented.
    if (m_ScreenshotPending) Screenshot(engine, "");
    m_ScreenshotPending = false;
    if (drawn) {
      if (m_Window && !m_Shown) {
        m_Renderer->Finish();  // the first frame's start-up work is done before it is shown
        SDL_ShowWindow(m_Window);
        Log::Info("first frame shown " + std::to_string(SDL_GetTicks()) + " ms after the video started");
      }
      m_Shown = true;
      m_Renderer->Present();
    }
    // A negative frame count means no limit.
    if (m_Options.frames >= 0 && frame >= m_Options.frames) break;
    // Vsync paces a presented frame; anything else (no vsync, nothing presented) waits here.
    if (!drawn || !m_Vsync) WaitForDisplayRate(start);
  }
  Log::Info("window closed after " + std::to_string(engine.time().frameCount()) + " frames");
  return m_ErrorScreen ? 1 : 0;
}

// Events that the runner or the panel consumes return early. Those that break out of the switch,
// window events included, go on to the input bridge.
void SdlRunner::HandleEvent(Engine& engine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: m_Quit = true; return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetApplicationFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetApplicationFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_Quit = true;
      // The window system may have lost or scaled what was shown: show it again.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_RESTORED)
        m_Frame->Invalidate();
      break;
    case SDL_KEYDOWN:
      if (HandleKey(engine, event.key)) return;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The panel is offered the click first because it lies on top of the game. Its position is
      // converted to output pixels, which differ from window coordinates on HiDPI displays.
      if (m_Panel && event.button.button == SDL_BUTTON_LEFT &&
          m_Panel->HandleClick(m_Input->WindowToPixels(event.button.x, event.button.y)))
        return;
      break;
    default: break;
  }
  m_Input->Handle(event);
}

bool SdlRunner::HandleKey(Engine&, const SDL_KeyboardEvent& key) {
  // Repeats are ignored, or holding the key would keep flipping between window and full screen.
  // The comma expression performs the action and then returns true, so the key goes no further.
  if (key.keysym.sym == SDLK_F11 && !key.repeat) return ToggleFullscreen(), true;
  // Only a request is noted here; Run saves the image once the next frame has been drawn.
  if (key.keysym.sym == SDLK_F12 && !key.repeat) return m_ScreenshotPending = true, true;
  return m_Panel && m_Panel->HandleKey(key.keysym.sym, key.keysym.mod, key.repeat != 0);
}

void SdlRunner::DrawFrame(Engine& engine) {
  m_Frame->Clear(Color::Black());
  DrawCanvases(engine, *m_Frame);
  // Drawn after the canvases so that it covers them.
  if (m_Panel) {
    EnsurePanelFont();
    m_Panel->Draw(*m_Frame, m_PanelFont);
  }
}

void SdlRunner::EnsurePanelFont() {
  // The font file is read only when the panel is first visible. Needs m_Panel to be set, which
  // DrawFrame checks.
  if (m_PanelFontTried || !m_Panel->visible()) return;
  // Set before the attempt, so a missing font costs one read and one warning instead of one per
  // frame.
  m_PanelFontTried = true;
  FontLibrary& fonts = m_Renderer->fonts();
  if (!fonts.HasFont(kPanelFontName)) {
    auto file = FileSystem::ReadBytes(kSystemFont);
    if (!file.ok() || !fonts.RegisterFont(kPanelFontName, std::move(file.value))) {
      // The panel still works by its buttons; only its labels are missing.
      Log::Warning(std::string("device panel: no font at ") + kSystemFont);
      return;
    }
  }
  m_PanelFont = kPanelFontName;
}

bool SdlRunner::Screenshot(Engine& engine, std::string path) {
  if (path.empty()) {
    auto* paths = engine.GetSystem<Paths>();
    path = (paths ? paths->dataDir() : std::string(".")) + "/" + TimestampName();
  }
  bool ok = m_Renderer->SaveScreenshot(path);
  return ok;
}

void SdlRunner::ToggleFullscreen() {
  // There is no window when drawing off screen.
  if (!m_Window) return;
  // SDL's desktop full-screen flag contains the plain full-screen bit, so this mask matches either
  // mode.
  bool full = (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(m_Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("full screen cannot be switched: ") + SDL_GetError());
}

void SdlRunner::WaitForDisplayRate(Uint64 frameStart) {
  // Without vsync, hold each frame to the display's period instead of spinning.
  const double period = 1.0 / m_DisplayRate;
  // At 60 Hz the period is about 16.67 ms; a frame that took 5 ms sleeps for the remaining 11.67
  // ms, and one that took 20 ms does not sleep.
  double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                 SDL_GetPerformanceFrequency();
  if (spent >= period) return;
  // One sleep that a signal cuts short (SDL_Delay sleeps on through it): a SIGTERM's quit is
  // then seen at once instead of after the rest of the frame.
  const auto ns = static_cast<long long>((period - spent) * 1e9);
  // Split into seconds and nanoseconds because nanosleep rejects a nanosecond part of
  // 1,000,000,000 or more.
  timespec rest{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  nanosleep(&rest, nullptr);
}

}  // namespace engine
