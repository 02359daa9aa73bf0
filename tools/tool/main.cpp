#include <iostream>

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
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  } catch (const std::exception& e) {
    // A fault no command foresaw still ends with a message and a failing exit code.
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  return lumatoy::tool::ExitCode();
}
