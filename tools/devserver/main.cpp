// lumatoy-devserver: the gate, game server, event log and content server for development, on
// loopback. `lumatoy-devserver report` prints what the event log holds.
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/core/log.h"
#include "net/net_settings.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/report.h"

namespace {

namespace fs = std::filesystem;
using namespace lumatoy::devserver;

// An empty variable counts as unset. With neither set, the folder is relative to the working
// directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/lumatoy-devserver";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/lumatoy-devserver";
  return "devserver-data";
}

/// The build's packaged content: <build>/content beside <build>/tools/lumatoy-devserver.
std::string DefaultContentDir() {
  // With the error code, a failed read gives the relative "content" instead of an exception.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "content" : (exe.parent_path().parent_path() / "content").lexically_normal().string();
}

int Serve(DevServerConfig config) {
  // The signals are taken by this thread alone; the server's thread inherits the mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // This must come before server.Start(): a thread started earlier would leave the signals
  // unblocked, and a SIGINT delivered there would kill the process instead of reaching sigwait.
  // One that arrives during start-up stays pending until then.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  // Only a warning: the server still starts, and its other routes do not need the content folder.
  if (!fs::exists(fs::path(config.contentDir) / "VersionFile.txt"))
    engine::Log::Warning("content folder " + config.contentDir +
                         " has no VersionFile.txt: the content update finds nothing");
  if (config.host != "127.0.0.1" && config.host != "::1" && config.host != "localhost")
    engine::Log::Warning("listening on " + config.host +
                         ": a development server, reachable from other machines");
  DevServer server(config);
  if (std::string error = server.Start(); !error.empty()) {
    engine::Log::Error(error);
    return 1;
  }
  // The port is asked of the server, since a configured 0 lets it choose one.
  engine::Log::Info("lumatoy-devserver listening on http://" + config.host + ":" +
                    std::to_string(server.port()) + "/ (content " + config.contentDir + ", data " +
                    config.dataDir + ")");
  int signal = 0;
  // The main thread sleeps here for the whole run, while requests are served on the server's own
  // thread.
  sigwait(&signals, &signal);
  engine::Log::Info("lumatoy-devserver stopping");
  server.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  DevServerConfig config;
  // The defaults are set before parsing because the options are bound to these fields, and CLI11
  // writes a field only when its option is given.
  config.dataDir = DefaultDataDir();
  config.contentDir = DefaultContentDir();
  config.gateKey = lumatoy::NetSettings::GateKey;
  CLI::App cli{
      "lumatoy-devserver: gate, game server, event log and content server for development"};
  cli.add_option("--host", config.host,
                 "the address to listen on (default 127.0.0.1, loopback only)");
  cli.add_option("--port", config.port, "the port (default 7027)");
  cli.add_option("--data", config.dataDir, "the data folder holding devserver.sqlite");
  cli.add_option("--content", config.contentDir,
                 "the content folder served for the content update");
  cli.add_option("--login-path", config.loginPath,
                 "the WebSocket address the gate hands out (default: this server's)");
  CLI::App* report =
      cli.add_subcommand("report", "print the event log: reports by kind and the level funnel");
  // Bound to the same field as the main --data, so the folder may be given before or after
  // "report".
  report->add_option("--data", config.dataDir, "the server's data folder");
  // The macro returns from main on a bad command line, and also after printing the help.
  CLI11_PARSE(cli, argc, argv);
  try {
    // The report reads the database file directly and needs no running server; its result becomes
    // the exit code.
    if (report->parsed()) return PrintReport(config.dataDir, std::cout);
    return Serve(config);
  } catch (const std::exception& e) {
    // Failures that throw, such as a database that cannot be opened, end here as one line and exit
    // code 1.
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
