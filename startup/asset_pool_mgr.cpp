/*
 * Keeps one pool per asset name and moves its instances between a visible parent and a hidden one.
 * GetObjectInPool creates the pool on the first request, takes an instance, shows it and puts it
 * under the visible parent. HideObject goes the other way, at once or through a queue that Update
 * counts down.
 */
#include "startup/asset_pool_mgr.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "startup/asset_mgr.h"
#include "startup/i_pool.h"

namespace lumatoy {

void AssetPoolMgr::OnAwake() {
  // GetObjectInPool may have called this already; a second pair of parents must not replace the
  // first.
  if (m_PoolParent) return;
  engine::GameObject* pool = engine().CreateObject("POOL");
  engine::GameObject* hidden = pool->CreateChild("POOL_HIDE");
  hidden->SetActive(false);
  engine().DontDestroyOnLoad(pool);
  m_PoolParent = pool;
  m_PoolHideParent = hidden;
}

AssetPool* AssetPoolMgr::CreatePool(const std::string& assetFolderName,
                                    const std::string& assetName) {
  const engine::ObjectTemplate* objectTemplate =
      AssetMgr::Instance()->LoadTemplate(assetFolderName, assetName);
  if (!objectTemplate) {
    engine::Log::Error("AssetPoolMgr: no template " + assetFolderName + assetName + " for a pool");
    return nullptr;
  }
  engine::GameObject* prefab = nullptr;
  try {
    prefab = engine::Instantiate(engine(), *objectTemplate, m_PoolParent.Get());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AssetPoolMgr: ") + e.what());
    return nullptr;
  }
  auto pool = std::make_unique<AssetPool>(prefab, assetName);
  // Stored only on success, so a failed load or build is tried again on the next request. The
  // folder is not part of the key.
  return (poolDict[assetName] = std::move(pool)).get();
}

engine::GameObject* AssetPoolMgr::GetObjectInPool(const std::string& assetFolderName,
                                                  const std::string& assetName) {
  if (!m_PoolParent) OnAwake();
  auto found = poolDict.find(assetName);
  AssetPool* pool =
      found != poolDict.end() ? found->second.get() : CreatePool(assetFolderName, assetName);
  if (!pool) return nullptr;
  engine::GameObject* taken = pool->GetObject();
  if (!taken) return nullptr;
  taken->SetActive(true);
  taken->SetParent(m_PoolParent.Get());
  return taken;
}

void AssetPoolMgr::PutAway(engine::GameObject& go) {
  go.SetActive(false);
  if (m_PoolHideParent) go.SetParent(m_PoolHideParent.Get());
}

void AssetPoolMgr::HideObject(engine::GameObject* go) {
  if (!go) return;
  auto found = poolDict.find(go->name());
  if (found == poolDict.end()) {
    PutAway(*go);
    engine::Log::Info("no " + go->name() + " pool");
    return;
  }
  // A matching name is not enough: an object that is not in the pool's list is left untouched.
  if (!found->second->Contains(go)) return;
  if (IPool* pooled = go->GetComponent<IPool>()) pooled->BeforeHideObject();
  PutAway(*go);
}

void AssetPoolMgr::HideObject(engine::GameObject* go, float delayTime) {
  if (!go) return;
  m_DelayedHides.push_back({engine::Ref<engine::GameObject>(go), delayTime});
}

void AssetPoolMgr::Update() {
  if (m_DelayedHides.empty()) return;
  const float dt = engine().time().deltaTime();
  // Weak references: a pooled object's BeforeHideObject may destroy another one that is due.
  std::vector<engine::Ref<engine::GameObject>> due;
  for (auto it = m_DelayedHides.begin(); it != m_DelayedHides.end();) {
    // A delay of 0.5 at 0.2 seconds a frame leaves 0.3, 0.1, then -0.1, so the hide comes on the
    // third update.
    it->remaining -= dt;
    if (!it->object || it->remaining <= 0) {
      if (it->object) due.push_back(it->object);
      it = m_DelayedHides.erase(it);
    } else {
      ++it;
    }
  }
  // Hiding waits until the queue walk is over, since BeforeHideObject may queue another delayed
  // hide and invalidate the iterator.
  for (auto& go : due)
    if (go) HideObject(go.Get());
}

void AssetPoolMgr::ClearPool() {
  // The pools keep their templates, so the next request builds an instance without loading again.
  for (auto& [name, pool] : poolDict) pool->Clear();
}

}  // namespace lumatoy
