/*
 * Checks a JSON value's type and range before storing it in a C++ field. Each Read assigns its
 * target only after the whole value has passed, so on an error the target keeps what it held. The
 * vector and colour readers share ReadNumbers, which in turn relies on ToFloat for each element.
 */
#include "engine/content/field_json.h"

#include <cmath>
#include <limits>

namespace engine::field_json {

namespace {
/// False for numbers a float cannot hold (1e300 would turn into infinity).
bool ToFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // The comparison is negated rather than written as > so that NaN, which fails every ordering
  // test, is refused too.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

/// Reads `count` numbers from a JSON list of exactly `minCount`..`count` numbers.
std::string ReadNumbers(const nlohmann::json& j, size_t minCount, size_t count, float* out,
                        const char* expected) {
  if (!j.is_array() || j.size() < minCount || j.size() > count) return std::string("expected ") + expected;
  for (size_t i = 0; i < j.size(); ++i) {
    // Elements before a bad one are already in `out`, so callers pass a local array and copy it
    // only on success. Entries past the end of a short list keep the caller's starting values.
    if (!ToFloat(j[i], out[i])) return std::string("expected ") + expected;
  }
  return {};
}
}  // namespace

std::string Read(const nlohmann::json& j, bool& out) {
  if (!j.is_boolean()) return "expected true or false";
  out = j.get<bool>();
  return {};
}

std::string Read(const nlohmann::json& j, int& out) {
  if (j.is_number_integer()) {
    // Each kind is compared in its own 64-bit type before narrowing: 3000000000 is parsed as
    // unsigned and fails the first test, -3000000000 is signed and fails the second.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                               : j.get<int64_t>() < std::numeric_limits<int>::min() ||
                                     j.get<int64_t>() > std::numeric_limits<int>::max())
      return "integer out of range";
    out = static_cast<int>(j.get<int64_t>());
    return {};
  }
  // 3.0 is an integer written by a tool that only knows doubles; 3.5 is a mistake.
  if (j.is_number_float()) {
    double d = j.get<double>();
    // 3.5 differs from its floor, and 3e9 is whole but above 2147483647; both fall through to the
    // error below.
    if (d == std::floor(d) && std::fabs(d) <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(d);
      return {};
    }
  }
  return "expected an integer";
}

std::string Read(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return "expected a number";
  if (!ToFloat(j, out)) return "number out of range";
  return {};
}

std::string Read(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return "expected a string";
  out = j.get<std::string>();
  return {};
}

std::string Read(const nlohmann::json& j, Vec2& out) {
  float v[2] = {0, 0};
  std::string error = ReadNumbers(j, 2, 2, v, "a vector [x, y]");
  if (error.empty()) out = {v[0], v[1]};
  return error;
}

std::string Read(const nlohmann::json& j, Vec3& out) {
  float v[3] = {0, 0, 0};
  std::string error = ReadNumbers(j, 2, 3, v, "a vector [x, y, z]");
  if (error.empty()) out = {v[0], v[1], v[2]};
  return error;
}

std::string Read(const nlohmann::json& j, Color& out) {
  const char* expected = "a colour \"#RRGGBB[AA]\" or [r, g, b, a]";
  if (j.is_string()) {
    Color c;
    if (!Color::FromHex(j.get_ref<const std::string&>().c_str(), c))
      return std::string("expected ") + expected;
    out = c;
    return {};
  }
  // Alpha starts at 1, so the three-number form [1, 0, 0] reads as opaque red.
  float v[4] = {1, 1, 1, 1};
  std::string error = ReadNumbers(j, 3, 4, v, expected);
  if (error.empty()) out = {v[0], v[1], v[2], v[3]};
  return error;
}

}  // namespace engine::field_json
