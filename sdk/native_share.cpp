/*
 * Passes a reported share success on to the event dispatcher as ShareSuccess, without the result
 * text; a cancel raises no event, so a listener cannot wait for one.
 */
#include "sdk/native_share.h"

#include "engine/core/log.h"
#include "foundation/component_instance.h"
#include "foundation/sdk_event_dispatcher.h"

namespace lumatoy {

namespace {
engine::Ref<NativeShare> s_NativeShare;
}

NativeShare* NativeShare::Instance() { return detail::FindOrCreate(s_NativeShare); }

void NativeShare::DoNativeShare(const std::string&) { engine::Log::Info("DoNativeShare"); }

void NativeShare::OnShareSuccess(const std::string&) {
  SDK::Common::SDKEventDispatcher::Instance().Dispatch(
      SDK::Common::SDKEventDispatcher::ShareSuccess);
}

void NativeShare::OnShareCancel(const std::string&) {}

}  // namespace lumatoy
