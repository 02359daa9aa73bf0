/*
 * Fills the given registry from a hand-written list, so a component class added to this layer
 * needs a Register line of its own here to be covered by this call.
 */
#include "sdk/sdk_components.h"

#include "engine/content/component_registry.h"
#include "sdk/ad_mgr.h"
#include "sdk/adjust_mgr.h"
#include "sdk/fire_base_mgr.h"
#include "sdk/native_share.h"
#include "sdk/privacy_panel.h"
#include "sdk/sdk_loading.h"
#include "sdk/sdk_mgr.h"

namespace lumatoy {

void RegisterSdkComponents(engine::ComponentRegistry& registry) {
  registry.Register<SDKMgr>();
  registry.Register<AdMgr>();
  registry.Register<FireBaseMgr>();
  registry.Register<AdjustMgr>();
  registry.Register<NativeShare>();
  registry.Register<PrivacyPanel>();
  registry.Register<SdkLoading>();
}

}  // namespace lumatoy
