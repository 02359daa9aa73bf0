#pragma once
// Component singleton that registers itself when it awakes and, when DontDestory() says so,
// keeps the root of its hierarchy through scene changes. A second component of the same type
// that awakes while one is held stays alive but is not the instance. A destroyed instance is
// not cleared: the next Instance() read finds or makes a replacement.

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "foundation/component_instance.h"

namespace lumatoy {

template <class T>
class SingletonMono : public engine::Component {
 public:
  static T* Instance() { return detail::FindOrCreate(s_instance); }
  static T* Existing() { return detail::HeldInCurrent(s_instance) ? s_instance.Get() : nullptr; }

  /// Whether the object (or the root holding it) survives scene changes.
  virtual bool DontDestory() const { return true; }
  /// End of the creation step, after registration.
  virtual void OnAwake() {}
  /// When the component is destroyed.
  virtual void BeforOnDestroy() {}

  void Awake() override {
    if (!detail::HeldInCurrent(s_instance)) s_instance = static_cast<T*>(this);
    if (DontDestory()) engine().DontDestroyOnLoad(&gameObject());  // the engine keeps the root
    OnAwake();
  }
  void OnDestroy() override { BeforOnDestroy(); }

 private:
  inline static engine::Ref<T> s_instance;
};

}  // namespace lumatoy
