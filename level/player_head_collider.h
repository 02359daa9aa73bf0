#pragma once
// The sensor on the hero's head. Its object carries the tag "PlayerHead", which the tricks
// test on their side of a contact; the head itself reacts to nothing.

#include "engine/core/component.h"

namespace lumatoy {

class PlayerHeadCollider : public engine::Component {
  LUMATOY_COMPONENT(PlayerHeadCollider)
 public:
  void OnTriggerEnter2D(engine::Collider2D*) override {}
};

}  // namespace lumatoy
