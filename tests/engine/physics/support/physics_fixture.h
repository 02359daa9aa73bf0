#pragma once
// A headless engine with a PhysicsWorld, and a component that records the contact callbacks
// its object receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

struct ContactLog final : engine::Component {
  LUMATOY_COMPONENT(ContactLog)

 public:
  int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
  int collisionEnter = 0, collisionExit = 0;
  std::vector<std::string> others;  // name of the other object, per callback
  engine::Collision2D lastEnter;

  void OnTriggerEnter2D(engine::Collider2D* other) override { ++triggerEnter; Note(other); }
  void OnTriggerStay2D(engine::Collider2D* other) override { ++triggerStay; Note(other); }
  void OnTriggerExit2D(engine::Collider2D* other) override { ++triggerExit; Note(other); }
  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    ++collisionEnter;
    lastEnter = c;
    Note(c.collider);
  }
  void OnCollisionExit2D(const engine::Collision2D& c) override { ++collisionExit; Note(c.collider); }

 private:
  void Note(engine::Collider2D* other);
};

/// "None" is a collider without any Rigidbody2D.
enum class Body { None, Dynamic, Kinematic, Static };
const char* BodyName(Body body);

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture();
  /// One frame of exactly one fixed step.
  void Step(int steps = 1);
  /// An object with a box collider (and a body unless None) and a ContactLog.
  engine::GameObject* MakeBox(const std::string& name, Body body, bool trigger, engine::Vec2 pos,
                              engine::Vec2 size = {100, 100});

  engine::Engine m_Engine;
  engine::PhysicsWorld& m_World;
};

}  // namespace physics_test
