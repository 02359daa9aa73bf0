/*
 * Sends each accepted line to the console, the optional file and the registered listeners. All
 * settings and sinks sit in one shared State behind a single mutex, so calls may come from several
 * threads. Write uses the sinks under the lock but calls listeners after releasing it.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace engine::Log {

namespace {
struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleEnabled = true;
  bool infoEnabled = true;
  std::map<int, Listener> listeners;
  int nextToken = 1;
};

State& GetState() {
  // Built on first use, so logging works even from another file's static initialiser.
  static State state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    default: return spdlog::level::info;
  }
}
}  // namespace

void Write(LogLevel level, std::string_view message) {
  State& s = GetState();
  std::map<int, Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    // Switched-off informational lines are dropped for the file and the listeners as well, not
    // just the console.
    if (level == LogLevel::Info && !s.infoEnabled) return;
    if (s.consoleEnabled) {
      if (!s.console) {
        s.console = spdlog::stderr_color_mt("lumatoy");
        s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
      }
      // The message is passed as an argument, so braces in it are not read as format fields.
      s.console->log(ToSpd(level), "{}", message);
    }
    if (s.file) s.file->log(ToSpd(level), "{}", message);
    // Copied so the callbacks run unlocked: a listener that logs or removes itself would otherwise
    // block on this non-recursive mutex. A listener removed during delivery can still receive the
    // current line.
    listeners = s.listeners;
  }
  std::string text(message);
  for (auto& [token, listener] : listeners) listener(level, text);
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void SetFile(const std::string& path) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    s.file->flush();
    // spdlog keeps loggers in a registry by name; without the drop, creating the next file logger
    // under the same name would throw.
    spdlog::drop(s.file->name());
    s.file.reset();
  }
  if (path.empty()) return;
  std::error_code ec;
  // The error code is ignored: a folder that could not be made shows up when opening the file
  // fails below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  try {
    s.file = spdlog::basic_logger_mt("lumatoy-file", path, /*truncate=*/true);
    s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // Flushes from info level up, so lines are handed on at once rather than waiting in the
    // buffer.
    s.file->flush_on(spdlog::level::info);
  } catch (const spdlog::spdlog_ex&) {
    s.file.reset();  // no log file is not a reason to stop the game
  }
}

void SetConsole(bool enabled) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.consoleEnabled = enabled;
}

void SetInfoEnabled(bool enabled) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.infoEnabled = enabled;
}

bool InfoEnabled() {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  return s.infoEnabled;
}

int AddListener(Listener listener) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  // Tokens are handed out in rising order, and the map therefore calls listeners in the order they
  // were added.
  int token = s.nextToken++;
  s.listeners.emplace(token, std::move(listener));
  return token;
}

void RemoveListener(int token) {
  State& s = GetState();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(token);
}

}  // namespace engine::Log
