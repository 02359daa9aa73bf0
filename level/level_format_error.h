#pragma once
// A level file that cannot be used: unreadable, not JSON, a field of the wrong type, a missing
// "Pos", a cell outside the grid or a vector text with too few parts. The message names the
// file and, where there is one, the entry.

#include <stdexcept>
#include <string>

namespace lumatoy {

class LevelFormatError : public std::runtime_error {
 public:
  LevelFormatError(const std::string& source, const std::string& message)
      : std::runtime_error(source + ": " + message) {}
};

}  // namespace lumatoy
