#pragma once
// Reuses instances of templates: "POOL" (kept across scene changes) holds the instances in use,
// its hidden child "POOL_HIDE" the ones put away. Pools are keyed by the asset name, which is
// also the name of every instance, so HideObject finds an object's pool by its name.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/singleton_mono.h"
#include "startup/asset_pool.h"

namespace lumatoy {

class AssetPoolMgr : public SingletonMono<AssetPoolMgr> {
  LUMATOY_COMPONENT(AssetPoolMgr)

 public:
  /// A shown instance of the template `assetName` under "POOL"; nullptr (logged) when the
  /// template cannot be loaded.
  engine::GameObject* GetObjectInPool(const std::string& assetFolderName,
                                      const std::string& assetName);
  /// Hides `go` and moves it under "POOL_HIDE".
  void HideObject(engine::GameObject* go);
  /// HideObject after `delayTime` seconds of game time.
  void HideObject(engine::GameObject* go, float delayTime);
  /// Empties every pool's list without destroying the instances.
  void ClearPool();

  std::map<std::string, std::unique_ptr<AssetPool>> poolDict;
  engine::Ref<engine::GameObject> m_PoolParent;
  engine::Ref<engine::GameObject> m_PoolHideParent;

  void OnAwake() override;
  void Update() override;

 private:
  struct DelayedHide {
    engine::Ref<engine::GameObject> object;
    float remaining;
  };
  AssetPool* CreatePool(const std::string& assetFolderName, const std::string& assetName);
  void PutAway(engine::GameObject& go);

  std::vector<DelayedHide> m_DelayedHides;
};

}  // namespace lumatoy
