/*
 * Reports named events to the attribution service: the constructor fills in the test event's
 * token, and SendAdjust looks up the token for a name and sends both.
 */
#include "sdk/adjust_mgr.h"

#include "engine/core/engine.h"
#include "engine/platform/attribution.h"
#include "sdk/log_tag.h"
#include "sdk/sdk_build_settings.h"

namespace lumatoy {

AdjustMgr::AdjustMgr() {
  AdjustConfig.m_EventToken[kTestEvent] = build_settings::kAttributionTestEventToken;
}

void AdjustMgr::SendAdjust(const std::string& key) {
  // Uses find, since operator[] would add an empty entry for an unknown name.
  auto it = AdjustConfig.m_EventToken.find(key);
  if (it == AdjustConfig.m_EventToken.end())
    return LogTag::Log("attribution: no event named " + key);
  if (it->second.empty())
    return LogTag::Log("attribution: the event " + key + " has no token in this build");
  auto* attribution = engine().GetSystem<engine::Attribution>();
  if (!attribution) return LogTag::Log("attribution: no attribution service on this platform");
  attribution->TrackEvent(it->second, key);
}

}  // namespace lumatoy
