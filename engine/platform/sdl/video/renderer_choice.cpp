/*
 * Decides between SDL's software renderer and a GPU one in two steps. ReadRendererFacts gathers
 * the environment and display state, and ChooseRenderer applies the rule to those facts alone, so
 * the rule can be exercised with made-up facts. Each choice carries its reason as text.
 */
#include "engine/platform/sdl/video/renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

namespace {

// Unset, empty, "0" and "false" count as off; other values, such as "1", count as on.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string(v) != "0" && std::string(v) != "false";
}

#if defined(SDL_VIDEO_DRIVER_X11)
bool XServerRendersDirectly(Display* display) {
  // XQueryExtension needs places for these three numbers; only its yes or no matters here.
  int opcode = 0, event = 0, error = 0;
  // DRI3 / DRI2: Mesa's hardware drivers; NV-GLX: NVIDIA's own driver, which renders directly
  // without either.
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(display, extension, &opcode, &event, &error)) return true;
  return false;
}
#endif

}  // namespace

// The order of the tests is the precedence: --software beats LUMATOY_RENDERER=gpu, which in turn
// beats the GL and X server checks. An unknown setting is logged and then treated like "auto".
RendererChoice ChooseRenderer(const RendererFacts& f) {
  if (f.softwareAsked) return {true, "--software"};
  if (f.setting == "software") return {true, "LUMATOY_RENDERER=software"};
  if (f.setting == "gpu") return {false, "LUMATOY_RENDERER=gpu"};
  if (!f.setting.empty() && f.setting != "auto")
    Log::Warning("LUMATOY_RENDERER=" + f.setting +
                 " is not gpu, software or auto: choosing by the display");
  if (f.glForcedSoftware) return {true, "LIBGL_ALWAYS_SOFTWARE: GL would rasterize on the CPU"};
  if (f.videoDriver == "x11" && !f.directRendering)
    return {true, "the X server offers no direct rendering (no DRI3, DRI2 or NV-GLX)"};
  return {false, "the display may render on a GPU"};
}

RendererFacts ReadRendererFacts(SDL_Window* window, bool softwareAsked) {
  RendererFacts f;
  f.softwareAsked = softwareAsked;
  // getenv returns null for an unset variable, which must not be assigned to a string.
  if (const char* v = std::getenv("LUMATOY_RENDERER")) f.setting = v;
  f.glForcedSoftware = EnvSet("LIBGL_ALWAYS_SOFTWARE");
  if (const char* driver = SDL_GetCurrentVideoDriver()) f.videoDriver = driver;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before the query, and fails the call otherwise.
  SDL_VERSION(&info.version);
  // The subsystem test guards the x11 member of a union. If the query fails, directRendering keeps
  // its default of true and the X server check does not force software.
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    f.directRendering = XServerRendersDirectly(info.info.x11.display);
#else
  (void)window;
#endif
  return f;
}

}  // namespace engine
