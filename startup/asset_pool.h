#pragma once
// Reusable instances of one template. The template instance is kept hidden; instances are
// handed out in list order, the first hidden one first, and at most MaxCount are kept.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace lumatoy {

class AssetPool {
 public:
  /// Hides `prefab` and keeps it as the template of the pool's instances.
  AssetPool(engine::GameObject* prefab, std::string poolName);

  /// The first hidden instance, or a new one (destroying the oldest when the pool is full).
  /// nullptr when the template object no longer exists.
  engine::GameObject* GetObject();
  /// Whether `object` is one of the pool's instances.
  bool Contains(const engine::GameObject* object) const;
  /// Forgets every instance without destroying it.
  void Clear() { PrefabList.clear(); }

  engine::Ref<engine::GameObject> m_Prefab;
  std::string PoolName;
  int32_t MaxCount = 32;
  std::vector<engine::Ref<engine::GameObject>> PrefabList;

 private:
  engine::GameObject* MakeInstance();
};

}  // namespace lumatoy
