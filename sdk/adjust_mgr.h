#pragma once
// The attribution service's event tokens by event name. The token of the test event is a
// setting of the build; tokens are never logged.
#include <map>
#include <string>

#include "engine/core/component.h"

namespace lumatoy {

struct AdjustEventTokenConfig {
  std::map<std::string, std::string> m_EventToken;
};

class AdjustMgr : public engine::Component {
  LUMATOY_COMPONENT(AdjustMgr)

 public:
  static constexpr const char* kTestEvent = "测试事件";

  AdjustMgr();
  /// Reports the event named `key` to the attribution service by its token; an unknown name,
  /// a name without a token or a platform without the service is logged and nothing is sent.
  void SendAdjust(const std::string& key);

  AdjustEventTokenConfig AdjustConfig;
};

}  // namespace lumatoy
