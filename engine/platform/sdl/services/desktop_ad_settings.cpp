/*
 * Turns the test ad settings into a small JSON object and back, and into a phrase for people. Load
 * fills a second settings value key by key and returns it only when the whole document passes, so
 * one bad value discards the good ones beside it. Save writes the same four keys, and the outcome
 * words from OutcomeName must stay equal to those Load compares against.
 */
#include "engine/platform/sdl/services/desktop_ad_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"

namespace engine {

namespace {

// An absent key counts as success and leaves `out` at its default. A present one must be a finite
// number from 0 to 600: 2.5 is stored, while -1, 601 or a quoted "2" return false and leave `out`
// untouched.
bool ReadSeconds(const nlohmann::json& doc, const char* key, float& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_number()) return false;
  double value = it->get<double>();
  if (!std::isfinite(value) || value < 0 || value > DesktopAdSettings::kMaxSeconds) return false;
  out = static_cast<float>(value);
  return true;
}

// %g drops trailing zeros, so 1.5 gives "1.5 s" and 30 gives "30 s".
std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", s);
  return text;
}

}  // namespace

const char* DesktopAdSettings::OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Fail:
      return "fail";
    case Outcome::TimeOut:
      return "timeout";
    default:
      return "fill";
  }
}

DesktopAdSettings DesktopAdSettings::Load(const std::string& path) {
  DesktopAdSettings settings;
  auto file = FileSystem::ReadText(path, 64 * 1024);
  if (!file.ok()) return settings;  // no file yet: the defaults
  // With exceptions switched off, malformed text yields a discarded value instead of a throw;
  // is_object() is false for it, so it takes the same path as a wrong key.
  nlohmann::json doc = nlohmann::json::parse(file.value, nullptr, false);
  DesktopAdSettings read;
  bool ok = doc.is_object() && ReadSeconds(doc, "loadDelaySeconds", read.loadDelaySeconds) &&
            ReadSeconds(doc, "timeOutSeconds", read.timeOutSeconds) &&
            ReadSeconds(doc, "rewardSeconds", read.rewardSeconds);
  if (ok && doc.contains("outcome")) {
    // contains() has to come first: operator[] on a non-const object would insert a null for a
    // missing key.
    const auto& outcome = doc["outcome"];
    if (outcome == "fill")
      read.outcome = Outcome::Fill;
    else if (outcome == "fail")
      read.outcome = Outcome::Fail;
    else if (outcome == "timeout")
      read.outcome = Outcome::TimeOut;
    else
      ok = false;
  }
  if (!ok) {
    Log::Error(
        "test ads: " + path +
        " is not usable (keys loadDelaySeconds, timeOutSeconds, rewardSeconds: 0 to 600; outcome: "
        "fill, fail or timeout); the defaults are used");
    // `read` may be half filled by now; `settings` was never written to and still holds the
    // defaults.
    return settings;
  }
  return read;
}

bool DesktopAdSettings::Save(const std::string& path) const {
  nlohmann::json doc = {{"loadDelaySeconds", loadDelaySeconds},
                        {"outcome", OutcomeName(outcome)},
                        {"timeOutSeconds", timeOutSeconds},
                        {"rewardSeconds", rewardSeconds}};
  FileStatus status = FileSystem::WriteAtomic(path, doc.dump(2) + "\n");
  if (!status.ok())
    Log::Error("test ads: the settings cannot be kept in " + path + ": " + status.error);
  return status.ok();
}

std::string DesktopAdSettings::Describe() const {
  // The time-out outcome has its own duration; the other two share the load delay.
  switch (outcome) {
    case Outcome::Fail:
      return "fail after " + Seconds(loadDelaySeconds);
    case Outcome::TimeOut:
      return "time out after " + Seconds(timeOutSeconds);
    default:
      return "fill after " + Seconds(loadDelaySeconds);
  }
}

}  // namespace engine
