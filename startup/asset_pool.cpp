/*
 * Hands out copies of one template and reuses those that are hidden. A request first looks for a
 * hidden copy in the list and makes a new one only when all are shown. The pool itself never shows
 * or hides a copy, so the caller does both, and visibility alone marks a copy as free.
 */
#include "startup/asset_pool.h"

#include <algorithm>

#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "startup/i_pool.h"

namespace lumatoy {

AssetPool::AssetPool(engine::GameObject* prefab, std::string poolName)
    : m_Prefab(prefab), PoolName(std::move(poolName)) {
  PrefabList.reserve(static_cast<size_t>(MaxCount));
  if (prefab) prefab->SetActive(false);
}

engine::GameObject* AssetPool::GetObject() {
  // Instances destroyed elsewhere read as null; drop them so they neither count nor block.
  std::erase_if(PrefabList, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  engine::GameObject* taken = nullptr;
  for (auto& instance : PrefabList)
    if (!instance->activeSelf()) {
      taken = instance.Get();
      break;
    }
  if (!taken) taken = MakeInstance();
  if (!taken) return nullptr;
  if (IPool* pooled = taken->GetComponent<IPool>()) pooled->BeforeGetObject();
  return taken;
}

engine::GameObject* AssetPool::MakeInstance() {
  if (!m_Prefab) return nullptr;
  if (static_cast<int32_t>(PrefabList.size()) >= MaxCount) {
    // GetObject comes here only when each listed copy is shown, so the one destroyed may be in
    // use: with MaxCount 32, the 33rd copy costs the first. The pruning in GetObject keeps this
    // pointer from being null.
    engine::GameObject* oldest = PrefabList.front().Get();
    PrefabList.erase(PrefabList.begin());
    oldest->engine().Destroy(oldest);
  }
  engine::GameObject* made = engine::Instantiate(*m_Prefab, m_Prefab->parent());
  made->SetName(PoolName);
  PrefabList.emplace_back(made);
  return made;
}

bool AssetPool::Contains(const engine::GameObject* object) const {
  return std::any_of(
      PrefabList.begin(), PrefabList.end(),
      [object](const engine::Ref<engine::GameObject>& r) { return r.Get() == object; });
}

}  // namespace lumatoy
