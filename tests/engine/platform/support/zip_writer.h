#pragma once
// Builds small zip archives in memory for the tests of the archive reader.

#include <string>
#include <vector>

namespace testing_support {

struct ZipItem {
  std::string name;
  std::string data;
  bool deflate = false;
};

/// A zip archive holding `items`, with `comment` as the archive comment.
std::string MakeZip(const std::vector<ZipItem>& items, const std::string& comment = "");

}  // namespace testing_support
