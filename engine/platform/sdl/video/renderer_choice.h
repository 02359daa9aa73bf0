#pragma once
// Which rasterizer draws the window. A GPU is only worth its start-up cost (a GL context, and
// with Mesa's software GL the LLVM it compiles shaders with: >100 ms and >80 MiB) when the
// display can render directly on hardware. An X server that offers neither DRI3 nor DRI2
// (Xvfb, VNC, a forwarded session) cannot, and a GL forced to software rasterizes on the CPU
// anyway: there SDL's own software renderer draws the same picture for a fraction of both.
// (NVIDIA's own driver renders directly through its NV-GLX extension instead.) The rule is
// decided before any GL library is touched. LUMATOY_RENDERER=gpu|software|auto
// overrides it; --software forces software.

#include <string>

struct SDL_Window;

namespace engine {

/// What the choice depends on, read from the process and the display.
struct RendererFacts {
  bool softwareAsked = false;     ///< --software
  std::string setting;            ///< LUMATOY_RENDERER, "" when unset
  std::string videoDriver;        ///< SDL's current video driver ("x11", "wayland", ...)
  bool directRendering = true;    ///< an X server offers DRI3, DRI2 or NV-GLX (true off X)
  bool glForcedSoftware = false;  ///< LIBGL_ALWAYS_SOFTWARE asks GL to rasterize on the CPU
};

struct RendererChoice {
  bool software = false;
  std::string reason;  ///< for the log: why this renderer
};

/// The rule itself, without looking at the machine.
RendererChoice ChooseRenderer(const RendererFacts& facts);
/// The facts for `window` (already created, without GL) and the process environment.
RendererFacts ReadRendererFacts(SDL_Window* window, bool softwareAsked);

}  // namespace engine
