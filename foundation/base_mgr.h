#pragma once
// Component manager base: Instance() finds the manager in the loaded scenes or makes a scene
// object named after the type that carries one. It has no creation hook: a manager placed in a
// scene is only taken up when Instance() is first read. It does not survive scene changes.

#include "engine/core/component.h"
#include "foundation/component_instance.h"

namespace lumatoy {

template <class T>
class BaseMgr : public engine::Component {
 public:
  /// Never null while an engine is current.
  static T* Instance() { return detail::FindOrCreate(s_instance); }
  /// The held instance if it is still alive, without finding or creating one.
  static T* Existing() { return detail::HeldInCurrent(s_instance) ? s_instance.Get() : nullptr; }

 private:
  inline static engine::Ref<T> s_instance;
};

}  // namespace lumatoy
