#pragma once
// A rectangle collider: `size` in the object's local canvas units, centred on `offset`.

#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
  LUMATOY_COMPONENT(BoxCollider2D)

 public:
  Vec2 size() const { return m_Size; }
  void SetSize(Vec2 size);

  void Reflect(FieldVisitor& visitor) override;

 protected:
  void BuildFixtures(b2Body& body, const Affine2D& toBody, std::vector<b2Fixture*>& out) override;
  WorldShape ComputeWorldShape() const override;

 private:
  Vec2 m_Size{100, 100};
};

}  // namespace engine
