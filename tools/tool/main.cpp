#include "tools/tool/commands.h"

int& lumatoy::tool::ExitCode() {
  static int code = 0;
  return code;
}

int main(int argc, char** argv) {
  CLI::App app{"lumatoy-tool: content, protocol and data utilities for Lumatoy"};
  app.require_subcommand(1);
  lumatoy::tool::AddHashCommands(app);
  lumatoy::tool::AddFrameCommands(app);
  lumatoy::tool::AddTableCommands(app);
  lumatoy::tool::AddContentCommands(app);
  lumatoy::tool::AddLevelCommands(app);
  CLI11_PARSE(app, argc, argv);
  return lumatoy::tool::ExitCode();
}
