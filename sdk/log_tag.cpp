/*
 * The one-argument Log tests the switch and passes on to the two-argument one, which does not look
 * at logEnabled.
 */
#include "sdk/log_tag.h"

#include "engine/core/log.h"

namespace lumatoy {

void LogTag::Log(const std::optional<std::string>& message) {
  if (!logEnabled) return;
  Log(kTag, message ? message : std::optional<std::string>("null"));
}

void LogTag::Log(const std::string& tag, const std::optional<std::string>& message) {
  engine::Log::Info("<color=green>" + tag + "__" + message.value_or("null") + "</color>");
}

}  // namespace lumatoy
