/*
 * Creates a uniquely named folder under the system's temp path and deletes it with its contents on
 * destruction, ignoring errors.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "lumatoy-platform-XXXXXX").string();
  // mkdtemp writes the final name over the X characters in place.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_Path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(m_Path, ec);
}

}  // namespace testing_support
