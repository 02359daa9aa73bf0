#pragma once
// A circle collider centred on `offset`; the radius follows the larger of the two scales.

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
  LUMATOY_COMPONENT(CircleCollider2D)

 public:
  float radius() const { return m_Radius; }
  void SetRadius(float radius);

  void Reflect(FieldVisitor& visitor) override;

 protected:
  void BuildFixtures(b2Body& body, const Affine2D& toBody, std::vector<b2Fixture*>& out) override;
  WorldShape ComputeWorldShape() const override;

 private:
  float m_Radius = 50;
};

}  // namespace engine
