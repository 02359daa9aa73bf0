/*
 * Stores a name and a 32-bit collision mask for each layer index. IgnoreLayerCollision edits the
 * masks of both layers in a pair, which keeps the matrix symmetric, and raises a version number
 * that the physics world compares with its own copy to know when to refilter.
 */
#include "engine/physics/physics_layers.h"

#include "engine/core/log.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
  m_Masks.fill(0xFFFFFFFFu);
  m_Names[0] = "Default";
  m_Names[1] = "TransparentFX";
  m_Names[2] = "Ignore Raycast";
  m_Names[4] = "Water";
  m_Names[5] = "UI";
}

bool PhysicsLayers::Define(int index, std::string name) {
  if (!ValidIndex(index)) {
    Log::Error("physics layer index out of range: " + std::to_string(index));
    return false;
  }
  if (name.empty()) {
    Log::Error("physics layer " + std::to_string(index) + " needs a name");
    return false;
  }
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != index) {
    Log::Error("physics layer name already used by layer " + std::to_string(existing) + ": " + name);
    return false;
  }
  m_Names[index] = std::move(name);
  return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
  // index 3 after construction.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (m_Names[i] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int index) const {
  static const std::string kNone;
  return ValidIndex(index) ? m_Names[index] : kNone;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidIndex(a) || !ValidIndex(b)) {
    Log::Error("IgnoreLayerCollision: layer out of range (" + std::to_string(a) + ", " +
               std::to_string(b) + ")");
    return;
  }
  // For a = 1 and b = 3, mask 1 changes bit 3 (0x8) and mask 3 changes bit 1 (0x2).
  uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    m_Masks[a] &= ~bitB;
    m_Masks[b] &= ~bitA;
  } else {
    m_Masks[a] |= bitB;
    m_Masks[b] |= bitA;
  }
  // Raised even if no bit changed, which costs a pass over all colliders in the next step.
  ++m_Version;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const {
  if (!ValidIndex(a) || !ValidIndex(b)) return false;
  return (m_Masks[a] & (1u << b)) == 0;
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
  return ValidIndex(layer) ? m_Masks[layer] : m_Masks[0];
}

}  // namespace engine
