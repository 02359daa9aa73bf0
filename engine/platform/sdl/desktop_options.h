#pragma once
// How the desktop build of the game is started (the `lumatoy` command line).

#include <string>

namespace engine {

struct DesktopOptions {
  bool headless = false;     ///< no window, no sound device, fixed 1/60 s frames
  int frames = -1;           ///< stop after this many frames (-1: run until quit)
  std::string contentDir;    ///< "" → the content folder beside the build
  std::string dataDir;       ///< "" → Paths::DefaultDataDir()
  bool fullscreen = false;
  bool software = false;     ///< SDL's software renderer instead of the GPU
  std::string screenshot;    ///< write a PNG of frame `afterFrames`, then exit
  int afterFrames = 1;
  /// End the process as soon as the run is over, without tearing the scene down: settings and
  /// progress are written when they change and the log on every line, so nothing is lost and
  /// a SIGTERM or a closed window ends at once. Off for runs inside another program (tests).
  bool quickExit = false;
};

/// The content folder of a build: <folder of the executable>/../content.
std::string DefaultContentDir();

}  // namespace engine
