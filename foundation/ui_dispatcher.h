#pragma once
// Start-up progress, login completion and pop-up messages. The argument is any value (an empty
// std::any stands for none).

#include <any>
#include <string>

#include "foundation/dispatcher_base.h"

namespace lumatoy {

class UIDispatcher : public DispatcherBase<UIDispatcher, std::any, std::string> {
 public:
  static constexpr const char* Const_AddUIPanelEvent = "Const_AddUIPanelEvent";
  static constexpr const char* Const_ShowMessageEvent = "Const_ShowMessageEvent";
  static constexpr const char* ShowUpdateApp = "ShowUpdateApp";
  static constexpr const char* EnterDownLoad = "EnterDownLoad";
  static constexpr const char* EnterDecompress = "EnterDecompress";
  /// float: share completed, 0 to 1.
  static constexpr const char* UpdateProcess = "UpdateProcess";
  static constexpr const char* PlayVideoComplete = "PlayVideoComplete";
  static constexpr const char* LoginComplete = "LoginComplete";
};

}  // namespace lumatoy
