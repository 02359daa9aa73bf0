#pragma once
// Behaviour attached to a GameObject. The engine calls the virtual hooks below; a component
// overrides the ones it needs. Inactive objects and disabled components get no calls.

#include "engine/core/component_cast.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;
struct Collision2D;
class Engine;
class GameObject;
class Transform;

/// Declares the type name a component is registered and authored under.
#define LUMATOY_COMPONENT(Type)                                   \
 public:                                                          \
  static constexpr const char* kTypeName = #Type;                 \
  const char* TypeName() const override { return kTypeName; }     \
                                                                  \
 private:

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *m_GameObject; }
  Transform& transform() const;
  Engine& engine() const;
  virtual const char* TypeName() const = 0;

  /// Whether this component itself is switched on (Behaviour.enabled).
  bool enabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Lists the authorable fields (templates, cloning). The base has none.
  virtual void Reflect(FieldVisitor&) {}

  /// The per-frame hooks the engine walks the scene for.
  enum class Hook : unsigned char { Update = 1, FixedUpdate = 2 };

  // Life cycle. An override of Update or FixedUpdate never calls these bases: running a base
  // marks the component as having no such hook, and the engine stops visiting it for that hook.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // Contacts, delivered to the components of the collider's own object.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  /// Whether Destroy was asked for it (it goes at the end of the frame).
  bool destroyPending() const { return m_DestroyPending; }
  /// Whether this component is known to do nothing in `hook` (the empty base ran for it).
  bool HookKnownEmpty(Hook hook) const { return m_EmptyHooks & HookBit(hook); }
  /// The index of this object's concrete class (see ComponentCast).
  int typeIndex() const {
    if (m_TypeIndex < 0) m_TypeIndex = detail::ComponentTypeIndex(typeid(*this));
    return m_TypeIndex;
  }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* m_GameObject = nullptr;
  bool m_Enabled = true;
  bool m_Awoken = false;
  bool m_Started = false;
  bool m_EnabledCalled = false;  // OnEnable delivered and not yet matched by OnDisable
  bool m_DestroyPending = false;
  unsigned char m_EmptyHooks = 0;  // Hook bits whose empty base has run
  mutable int m_TypeIndex = -1;
  static unsigned char HookBit(Hook hook) { return static_cast<unsigned char>(hook); }
  void NoteEmptyHook(Hook hook);
};

template <class T>
T* ComponentCast(Component* component) {
  if (!component) return nullptr;
  // One table per target type and thread: no lock on the lookup path.
  static thread_local std::vector<detail::CastEntry> table;
  auto index = static_cast<size_t>(component->typeIndex());
  if (index >= table.size()) table.resize(index + 1);
  detail::CastEntry& entry = table[index];
  if (entry.state == 0) {
    T* cast = dynamic_cast<T*>(component);
    entry.state = cast ? 1 : -1;
    if (cast)
      entry.offset = reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
  }
  if (entry.state < 0) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset);
}

}  // namespace engine
