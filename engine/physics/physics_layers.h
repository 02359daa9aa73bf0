#pragma once
// Named layers and the matrix of which layers collide. An object's layer is the index its
// GameObject carries; every pair of layers collides until IgnoreLayerCollision says otherwise.
// Triggers obey the matrix too.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/physics/physics_units.h"

namespace engine {

class PhysicsLayers {
 public:
  PhysicsLayers();

  /// Names layer `index` (0..31); false (and a log line) for a bad index or a name in use.
  bool Define(int index, std::string name);
  /// The index of a named layer, or -1.
  int NameToLayer(std::string_view name) const;
  /// The name of a layer, "" when unnamed or out of range.
  const std::string& LayerToName(int index) const;

  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// Bit mask of the layers that `layer` collides with.
  uint32_t CollisionMask(int layer) const;
  /// Changes whenever the matrix changes, so fixtures can be refiltered.
  unsigned version() const { return m_Version; }

  static bool ValidIndex(int index) { return index >= 0 && index < kLayerCount; }

 private:
  std::array<std::string, kLayerCount> m_Names;
  std::array<uint32_t, kLayerCount> m_Masks;
  unsigned m_Version = 0;
};

}  // namespace engine
