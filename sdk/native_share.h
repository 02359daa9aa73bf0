#pragma once
// The receiver of a native sharing component's results, on an object named "NativeShare".
#include <string>

#include "engine/core/component.h"

namespace lumatoy {

class NativeShare : public engine::Component {
  LUMATOY_COMPONENT(NativeShare)

 public:
  /// The one receiver: found among the live objects or made on first use.
  static NativeShare* Instance();

  void DoNativeShare(const std::string& desc);
  /// Raises "ShareSuccess".
  void OnShareSuccess(const std::string& result);
  void OnShareCancel(const std::string& result);
};

}  // namespace lumatoy
