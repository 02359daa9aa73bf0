// lumatoy: the game on the desktop. Reads the command line and hands over to the desktop runner.

#include <CLI/CLI.hpp>

#include "app/boot.h"
#include "engine/platform/sdl/desktop_app.h"
#include "foundation/global.h"

// Plain options are parsed straight into fields of the desktop options, while the screen and
// server choices go through setters that check the value and return a problem as text. Those
// setters run during parsing, so a start screen is already stored when BootGame looks for it.
// BootGame is not called here but passed to the runner as a function.
int main(int argc, char** argv) {
  engine::DesktopOptions options;
  CLI::App cli{"Lumatoy, a 2D trick-puzzle game"};
  cli.add_flag("--headless", options.headless, "no window and no sound device");
  cli.add_option("--frames", options.frames, "stop after N frames")->check(CLI::Range(0, 100000000));
  cli.add_option("--content", options.contentDir, "the packaged content folder");
  cli.add_option("--data", options.dataDir, "the writable data folder (default: per-user folder)");
  cli.add_flag("--fullscreen", options.fullscreen, "start full screen (F11 toggles)");
  cli.add_flag("--software", options.software, "use the software renderer");
  auto* shot = cli.add_option("--screenshot", options.screenshot, "write a PNG of one frame and exit");
  // Refused without --screenshot on the same command line, and refused for 0, which --frames
  // accepts.
  cli.add_option("--after-frames", options.afterFrames, "the frame --screenshot writes (default 1)")
      ->check(CLI::PositiveNumber)
      ->needs(shot);
  cli.add_option_function<std::string>(
      "--screen",
      [](const std::string& preset) {
        if (std::string error = lumatoy::SetStartScreen(preset); !error.empty())
          throw CLI::ValidationError("--screen", error);
      },
      "start on a screen: menu, levels, play, hint, pause, settings, line, linehint, linedraw [:level] [/zh|zh-Hant|en]");
  cli.add_option_function<std::string>(
      "--server",
      [](const std::string& server) {
        if (std::string error = lumatoy::Global::SetServerOption(server); !error.empty())
          throw CLI::ValidationError("--server", error);
      },
      "the game server: test, release or a URL (default: the settings of the packaged content)");
  // On --help or a bad value this macro returns from main with the parser's exit code, so the
  // runner is not entered.
  CLI11_PARSE(cli, argc, argv);
  return engine::RunDesktop(options, lumatoy::BootGame);
}
