#pragma once
// The log facade: console and a log file in the writable data folder (spdlog underneath).
// Tests and tools can listen to every line.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

/// Also writes every line to this file (created with its folders); "" stops the file.
void SetFile(const std::string& path);
/// Console output on or off (tests keep it quiet).
void SetConsole(bool enabled);
/// Informational lines on or off (a build's logging switch); warnings and errors always go
/// out, so a failure stays visible.
void SetInfoEnabled(bool enabled);
bool InfoEnabled();

using Listener = std::function<void(LogLevel, const std::string&)>;
/// Returns a token for RemoveListener.
int AddListener(Listener listener);
void RemoveListener(int token);
}  // namespace Log

}  // namespace engine
