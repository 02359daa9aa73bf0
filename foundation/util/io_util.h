#pragma once
// Whole-file text reading and writing for content and version files.

#include <stdexcept>
#include <string>

namespace lumatoy {

/// A read or write that failed for another reason than a missing file.
class IOError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IOUtil {
 public:
  /// The whole file as UTF-8 text; a UTF-8 or UTF-16 byte-order mark is honoured (and removed).
  /// "" when the file does not exist; any other failure throws IOError.
  static std::string GetFileText(const std::string& filePath);
  /// Replaces the file with `content` (UTF-8, no byte-order mark). The new text goes to a
  /// temporary file that is renamed over the old one, so a failed write keeps the old file
  /// intact. Throws IOError on failure.
  static void CreateTextFile(const std::string& filePath, const std::string& content);
};

}  // namespace lumatoy
