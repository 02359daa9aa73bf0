#pragma once
// The whole of a text file as it is now, for tests that watch a log another process writes.

#include <string>

namespace lumatoy::test {

/// The file's contents; "" when it does not exist (yet).
std::string ReadText(const std::string& path);

}  // namespace lumatoy::test
