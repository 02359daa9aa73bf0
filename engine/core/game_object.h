#pragma once
// A node of the scene: name, tag, layer, active flag, ordered children, a transform and a list
// of components. Owned by its parent (roots by the Engine); never hold a raw pointer across
// frames, hold a Ref<GameObject>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return m_Engine; }
  const std::string& name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& tag() const { return m_Tag; }
  void SetTag(std::string tag) { m_Tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
  int layer() const { return m_Layer; }
  void SetLayer(int layer) {
    if (layer == m_Layer) return;
    m_Layer = layer;
    if (m_Transform.watchersBelow()) m_Transform.NotifyLayerChanged();
  }
  Transform& transform() { return m_Transform; }
  const Transform& transform() const { return m_Transform; }

  // Active state.
  bool activeSelf() const { return m_ActiveSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // Hierarchy.
  GameObject* parent() const { return m_Parent; }
  /// Moves this object under `parent` (nullptr: a scene root) as its last child. With
  /// `worldPositionStays` the world position is kept, otherwise the local placement.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  size_t childCount() const { return m_Children.size(); }
  GameObject* GetChild(size_t index) const { return m_Children.at(index).get(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// Creates a child object (active, identity placement) as the last child.
  GameObject* CreateChild(std::string name);
  /// Direct child by name, or a path "a/b/c" below this object; nullptr if absent.
  GameObject* Find(std::string_view path) const;
  /// First descendant (depth first, self included) with this name; with `includeInactive`
  /// false, inactive objects and everything below them are skipped.
  GameObject* FindDeep(std::string_view name, bool includeInactive = true);
  /// "Root/child/grandchild".
  std::string Path() const;
  bool IsChildOf(const GameObject* ancestor) const;
  /// The topmost ancestor (self for a root).
  GameObject* root();

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  /// Adds an already-built component (used by the component registry).
  Component* AddComponentInstance(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : m_Components)
      if (!c->m_DestroyPending)
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_Components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->m_DestroyPending) out.push_back(t);
    return out;
  }
  /// Self first, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : m_Children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (GameObject* o = this; o; o = o->m_Parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }

  bool destroyPending() const { return m_DestroyPending; }

 private:
  friend class Engine;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : m_Components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->m_DestroyPending) out.push_back(t);
    for (auto& child : m_Children) child->CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  /// Active in the hierarchy and not being torn down: a teardown disables an object that is
  /// still active, and its walk must not read that as a callback switching it back on.
  bool LiveInHierarchy() const;
  /// This object or an ancestor is being destroyed right now.
  bool InTeardown() const;
  /// Delivers Awake/OnEnable or OnDisable after the hierarchy's active state changed.
  void PropagateActivation(bool nowActive);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  std::unique_ptr<GameObject> DetachFromParent();

  Engine& m_Engine;
  std::string m_Name;
  std::string m_Tag = "Untagged";
  int m_Layer = 0;
  bool m_ActiveSelf = true;
  bool m_DestroyPending = false;
  bool m_Destroying = false;  // teardown under way (guards re-entry from callbacks)
  bool m_KeepOnLoad = false;  // root kept through scene changes
  GameObject* m_Parent = nullptr;
  Transform m_Transform;
  std::vector<std::unique_ptr<GameObject>> m_Children;
  std::vector<std::unique_ptr<Component>> m_Components;
};

// ---- reference fields (declared in fields.h) -------------------------------------------------

namespace detail {
template <class T>
GameObject* ObjectOf(T* target) {
  if constexpr (std::is_base_of_v<GameObject, T>) {
    return target;
  } else {
    return target ? &target->gameObject() : nullptr;
  }
}
template <class T>
T* TargetOn(GameObject* object) {
  if constexpr (std::is_base_of_v<GameObject, T>) {
    return object;
  } else {
    return object ? object->GetComponent<T>() : nullptr;
  }
}
template <class T>
const char* LabelOf() {
  if constexpr (std::is_base_of_v<GameObject, T>) {
    return "GameObject";
  } else if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else {
    return "Component";
  }
}

template <class T>
class TypedRefSlot final : public RefSlot {
 public:
  explicit TypedRefSlot(Ref<T>& ref) : m_Ref(ref) {}
  GameObject* GetObject() const override { return ObjectOf(m_Ref.Get()); }
  bool SetObject(GameObject* object) override {
    T* target = TargetOn<T>(object);
    if (object && !target) return false;
    m_Ref = target;
    return true;
  }
  const char* TypeLabel() const override { return LabelOf<T>(); }

 private:
  Ref<T>& m_Ref;
};

template <class T>
class TypedRefListSlot final : public RefListSlot {
 public:
  explicit TypedRefListSlot(std::vector<Ref<T>>& refs) : m_Refs(refs) {}
  size_t Size() const override { return m_Refs.size(); }
  GameObject* GetObject(size_t i) const override { return ObjectOf(m_Refs[i].Get()); }
  void Clear() override { m_Refs.clear(); }
  bool Append(GameObject* object) override {
    T* target = TargetOn<T>(object);
    if (object && !target) return false;
    m_Refs.emplace_back(target);
    return true;
  }
  const char* TypeLabel() const override { return LabelOf<T>(); }

 private:
  std::vector<Ref<T>>& m_Refs;
};
}  // namespace detail

template <class T>
void FieldVisitor::Field(const char* name, Ref<T>& ref) {
  detail::TypedRefSlot<T> slot(ref);
  FieldRef(name, slot);
}

template <class T>
void FieldVisitor::Field(const char* name, std::vector<Ref<T>>& refs) {
  detail::TypedRefListSlot<T> slot(refs);
  FieldRefList(name, slot);
}

}  // namespace engine
