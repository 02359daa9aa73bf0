#pragma once
// JSON and CBOR reading with a nesting limit. nlohmann's CBOR reader, and its copy, dump and
// CBOR writer, recurse once per nesting level, so a damaged or hostile document of a million
// nested arrays would overflow the stack; these readers refuse it with an error instead.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace lumatoy {

/// Deeper than any template, level file or description needs.
constexpr int kMaxJsonDepth = 512;

struct BoundedJsonError {
  std::string message;
  size_t byte = 0;  ///< where a syntax error was found (text only)
  bool tooDeep = false;
};

/// Parses JSON text; nothing, with `error` set, when it does not parse or nests too deep.
std::optional<nlohmann::json> ParseBoundedJson(const std::string& text, BoundedJsonError& error);

/// Parses CBOR bytes; nothing, with `error` set, when they do not parse or nest too deep.
std::optional<nlohmann::json> ParseBoundedCbor(const std::vector<uint8_t>& bytes,
                                               BoundedJsonError& error);

}  // namespace lumatoy
