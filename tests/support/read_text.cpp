/*
 * Copies a file's stream buffer into a string, without reporting a missing file.
 */
#include "support/read_text.h"

#include <fstream>
#include <sstream>

namespace lumatoy::test {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace lumatoy::test
