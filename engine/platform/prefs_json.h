#pragma once
// The file form of the Prefs store: a JSON object that anyone can read and edit by hand.
//
//   {
//     "lumatoy-prefs": 2,
//     "values": { "MainMaxLevel": 12, "Volume": 0.5, "Name": "hero", "Odd": {"float": "inf"} }
//   }
//
// Integers are JSON integers, floats are JSON numbers with a fraction or exponent, texts are
// strings. A float that JSON cannot hold (infinity, NaN) is written as {"float": "inf"}.
// Editing one value by hand keeps every other value: there is no checksum to break.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/prefs_file.h"

namespace engine::PrefsJson {

/// True when `text` looks like a JSON store rather than the earlier line format.
bool LooksLikeJson(std::string_view text);
std::string Encode(const PrefsMap& values);
/// Fills `out` and returns "" when `text` parses as a store; otherwise the reason it does not.
/// Entries of a shape the store cannot hold are left out and named in `skipped`.
std::string Decode(std::string_view text, PrefsMap& out, std::vector<std::string>& skipped);

}  // namespace engine::PrefsJson
