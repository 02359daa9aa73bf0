#pragma once
// Base of everything that lives in the scene, and the weak reference every non-owner holds.
// An object is owned by exactly one place (a parent object, the scene, a GameObject for its
// components); any other holder keeps a Ref, which reads as null once the object is destroyed.

#include <memory>
#include <string>

namespace engine {

/// Shared between an object and the Refs to it; flips to dead when the object goes away.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : m_Life(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { m_Life->alive = false; }

  /// True until the object is destroyed (a Destroy requested this frame still counts as alive).
  bool IsAlive() const { return m_Life->alive; }
  const std::shared_ptr<LifeToken>& Life() const { return m_Life; }

 protected:
  void MarkDead() { m_Life->alive = false; }

 private:
  std::shared_ptr<LifeToken> m_Life;
};

/// Weak, typed reference to an Object. Compares and tests like a pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: Ref<T> r = nullptr reads naturally
  Ref(T* object) {        // NOLINT: taking a reference from a pointer is the common case
    if (object) {
      m_Ptr = object;
      m_Life = static_cast<const Object*>(object)->Life();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT: upcast

  T* Get() const { return m_Life && m_Life->alive ? m_Ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { m_Ptr = nullptr; m_Life.reset(); }

 private:
  T* m_Ptr = nullptr;
  std::shared_ptr<LifeToken> m_Life;
};

}  // namespace engine
