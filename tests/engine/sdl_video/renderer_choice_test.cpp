/*
 * Checks how the choice between a software and a GPU renderer follows from facts about the
 * display, the user's setting and the command line. Small builders assemble a RendererFacts value,
 * ChooseRenderer turns it into a choice with a reason, and a log listener catches what it says
 * about a setting it doesn't know. The last test goes further and creates a real renderer on a
 * hidden SDL window.
 */
#include "engine/platform/sdl/video/renderer_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/sdl/video/sdl_renderer.h"

using namespace engine;

namespace {

struct Case {
  const char* what;
  RendererFacts facts;
  bool software;
};

RendererFacts X(bool direct) {
  RendererFacts f;
  f.videoDriver = "x11";
  f.directRendering = direct;
  return f;
}
// Works on its own copy of the facts and writes all three fields, so arguments left out reset them
// to an empty setting and false.
RendererFacts With(RendererFacts f, const char* setting, bool softwareAsked = false,
                   bool glSoftware = false) {
  f.setting = setting;
  f.softwareAsked = softwareAsked;
  f.glForcedSoftware = glSoftware;
  return f;
}
RendererFacts Wayland() {
  RendererFacts f;
  f.videoDriver = "wayland";
  return f;
}

// The rows fix the precedence: softwareAsked beats the setting, and a setting of gpu or software
// beats what the display facts suggest.
TEST(RendererChoice, SoftwareWhereGlCouldOnlyRasterizeOnTheCpuAndAsAskedOtherwise) {
  Log::SetConsole(false);
  const Case cases[] = {
      {"X server with DRI", X(true), false},
      {"X server without DRI (Xvfb, VNC, forwarded)", X(false), true},
      {"not X: nothing to tell", Wayland(), false},
      {"GL forced to software", With(X(true), "", false, true), true},
      {"--software wins over everything", With(X(true), "gpu", true), true},
      {"setting software on a DRI server", With(X(true), "software"), true},
      {"setting gpu on a server without DRI", With(X(false), "gpu"), false},
      {"setting gpu over a forced software GL", With(X(true), "gpu", false, true), false},
      {"setting auto chooses by the display", With(X(false), "auto"), true},
      {"an unknown setting chooses by the display", With(X(true), "vulkan"), false},
  };
  for (const Case& c : cases) {
    RendererChoice choice = ChooseRenderer(c.facts);
    EXPECT_EQ(choice.software, c.software) << c.what;
    EXPECT_FALSE(choice.reason.empty()) << c.what;
  }
}

TEST(RendererChoice, AnUnknownSettingIsNamedInTheLog) {
  Log::SetConsole(false);
  std::vector<std::string> lines;
  int token = Log::AddListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
  ChooseRenderer(With(X(true), "vulkan"));
  // The listener captures lines by reference, so it must be gone before lines is.
  Log::RemoveListener(token);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("LUMATOY_RENDERER=vulkan"), std::string::npos);
}

}  // namespace

namespace {

// The frame loop paces itself unless presenting waits for the display; SDL's software renderer
// claims vsync on a window without waiting, and a loop that trusted it would spin a core.
TEST(RendererChoice, ASoftwareWindowRendererIsNotTakenForVsync) {
  Log::SetConsole(false);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 320, 180, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  // Starts as true, so the check below passes only if CreateSdlRenderer writes false into it.
  bool vsync = true;
  auto renderer = CreateSdlRenderer(window, true, &vsync);
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(vsync);
  // The renderer draws on the window, so it is released before the window and the video subsystem.
  renderer.reset();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
