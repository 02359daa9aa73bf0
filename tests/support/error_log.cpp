/*
 * Listens to the engine log from construction to destruction and keeps the error-level lines for
 * tests to search.
 */
#include "support/error_log.h"

#include "engine/core/log.h"

namespace lumatoy::test {

ErrorLog::ErrorLog() {
  engine::Log::SetConsole(false);
  m_Token = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) lines.push_back(line);
  });
}

// The listener captures this object, so it must be gone before the lines are.
ErrorLog::~ErrorLog() { engine::Log::RemoveListener(m_Token); }

bool ErrorLog::Contains(const std::string& part) const {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace lumatoy::test
