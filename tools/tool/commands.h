#pragma once
// Each sub-command of lumatoy-tool lives in its own file and adds itself to the command line in
// a function listed here; main() calls them all.

#include <CLI/CLI.hpp>

namespace lumatoy::tool {

/// Exit code of the command that ran (set by the command's callback).
int& ExitCode();

void AddHashCommands(CLI::App& app);      // md5, gzip, gunzip
void AddFrameCommands(CLI::App& app);     // frame encode / decode
void AddTableCommands(CLI::App& app);     // table check
void AddContentCommands(CLI::App& app);   // content build
void AddLevelCommands(CLI::App& app);     // level lint / compose

}  // namespace lumatoy::tool
