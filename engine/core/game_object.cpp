/*
 * Keeps the object tree and turns changes in it into component callbacks. Ownership runs downward
 * through the child and component lists, while m_Parent is the plain pointer back up. SetActive,
 * SetParent and Attach may each change what is live, and they reach Awake, OnEnable and OnDisable
 * through EnableComponent and DisableComponent. Those callbacks can run arbitrary code, so the
 * walks hold Refs and recheck state after each call. While the Engine is constructing, these calls
 * are held back.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : m_Engine(engine), m_Name(std::move(name)), m_Transform(*this) {}

// Children go before components. Left to the implicit member destruction, which runs in reverse
// declaration order, the components would go first.
GameObject::~GameObject() {
  MarkDead();
  m_Children.clear();
  m_Components.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->m_Parent)
    if (!o->m_ActiveSelf) return false;
  return true;
}

bool GameObject::LiveInHierarchy() const {
  return activeInHierarchy() && !InTeardown();
}

bool GameObject::InTeardown() const {
  for (const GameObject* o = this; o; o = o->m_Parent)
    if (o->m_Destroying) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  // Read before the flag changes. Under an inactive parent both readings are false, so the flag is
  // stored and no callback runs.
  bool wasActive = activeInHierarchy();
  m_ActiveSelf = active;
  m_Engine.SceneChanged();
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !m_Engine.constructing()) PropagateActivation(nowActive);
}

// Awake runs once per component, even for a disabled one, and may destroy the component, hence the
// Ref. The enabled test comes after Awake so that it sees whatever Awake switched off.
void GameObject::EnableComponent(Component& c) {
  Ref<Component> alive(&c);
  if (!c.m_Awoken) {
    c.m_Awoken = true;
    c.Awake();
    if (!alive) return;
    m_Engine.ScheduleStart(c);
  }
  if (c.m_Enabled && !c.m_EnabledCalled && activeInHierarchy()) {
    // Set before the call, so a callback that leads back here does not deliver OnEnable twice.
    c.m_EnabledCalled = true;
    c.OnEnable();
  }
}

void GameObject::DisableComponent(Component& c) {
  if (!c.m_EnabledCalled) return;
  c.m_EnabledCalled = false;
  c.OnDisable();
}

// Components hear the change before the children do. The child snapshot is taken after the
// component callbacks, so it includes children they created.
void GameObject::PropagateActivation(bool nowActive) {
  Ref<GameObject> self(this);
  // Over a snapshot: a callback may remove a component (an index walk would then skip its
  // neighbour); one it adds is switched on by Attach itself.
  std::vector<Ref<Component>> components;
  components.reserve(m_Components.size());
  for (auto& component : m_Components) components.emplace_back(component.get());
  for (auto& c : components) {
    if (!c) continue;
    // A component waiting for its deferred destruction is not switched on again, but one
    // that was enabled still hears that it goes off, so every OnEnable has its OnDisable.
    if (c->m_DestroyPending && nowActive) continue;
    if (nowActive) {
      EnableComponent(*c);
    } else {
      DisableComponent(*c);
    }
    // The callback may have destroyed this object; no member may be touched after that.
    if (!self) return;
    if (LiveInHierarchy() != nowActive) return;  // a callback flipped us back
  }
  std::vector<Ref<GameObject>> children;
  children.reserve(m_Children.size());
  for (auto& child : m_Children) children.emplace_back(child.get());
  for (auto& child : children) {
    // A child whose own flag is off was inactive before and stays so. One that a callback moved
    // elsewhere was handled by its own SetParent.
    if (!child || !child->m_ActiveSelf || child->m_Parent != this) continue;
    // A sibling's callback may have reversed the state meanwhile, and that nested walk has already
    // served this child.
    if (child->LiveInHierarchy() != nowActive) continue;
    child->PropagateActivation(nowActive);
    if (!self) return;
  }
}

// The owner is set first because callbacks may ask for it. The reference stays valid when the
// vector grows, since the component itself lives on the heap.
void GameObject::Attach(std::unique_ptr<Component> component) {
  component->m_GameObject = this;
  Component& c = *component;
  m_Components.push_back(std::move(component));
  m_Engine.SceneChanged();
  // Added to an object on its way out: it goes with the object, without any call.
  if (m_Engine.constructing() || !LiveInHierarchy()) return;
  EnableComponent(c);
}

// Hands ownership to the caller: dropping the result destroys the object. Relies on a non-null
// m_Parent listing this object among its children.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  m_Engine.SceneChanged();
  if (!m_Parent) return m_Engine.TakeRoot(this);
  auto& siblings = m_Parent->m_Children;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  m_Parent = nullptr;
  return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == m_Parent) {
    SetAsLastSibling();
    return;
  }
  // IsChildOf counts the object itself, so parenting to itself is refused here too, silently.
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // World values and the active state depend on the parent chain, so they are taken before it
  // changes.
  Vec3 worldPos = m_Transform.position();
  float worldRot = m_Transform.WorldRotationZ();
  Vec2 worldScale = m_Transform.lossyScale();
  bool wasActive = activeInHierarchy();

  // Watchers below this object now count towards the new ancestors instead of the old.
  int watchers = static_cast<int>(m_Transform.m_WatchersBelow);
  // Must precede the detach, which clears m_Parent and with it the way to the old ancestors.
  if (watchers && m_Parent) m_Parent->m_Transform.AdjustWatchersBelow(-watchers);
  std::unique_ptr<GameObject> owned = DetachFromParent();
  if (parent) {
    m_Parent = parent;
    parent->m_Children.push_back(std::move(owned));
    m_Engine.SceneChanged();
  } else {
    m_Engine.AdoptRoot(std::move(owned));
  }
  if (watchers && parent) parent->m_Transform.AdjustWatchersBelow(watchers);

  if (worldPositionStays) {
    float parentRot = parent ? parent->transform().WorldRotationZ() : 0;
    Vec2 parentScale = parent ? parent->transform().lossyScale() : Vec2{1, 1};
    Vec3 e = m_Transform.localEulerAngles();
    // World rotation 90 under a parent turned by 30 becomes local 60.
    m_Transform.SetLocalEulerAngles({e.x, e.y, worldRot - parentRot});
    Vec3 s = m_Transform.localScale();
    // World scale 2 under a parent scale of 4 becomes local 0.5. A parent scale of zero cannot be
    // divided out, so the world value is used as it is.
    auto ratio = [](float w, float p) { return p != 0 ? w / p : w; };
    m_Transform.SetLocalScale({ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y), s.z});
    m_Transform.SetPosition(worldPos);
  }
  m_Transform.NotifyPlacementChanged();  // the chain above is another one
  bool nowActive = activeInHierarchy();
  // Moving between two active parents leaves the state equal, so no component is disabled and
  // enabled again.
  if (wasActive != nowActive && !m_Engine.constructing()) PropagateActivation(nowActive);
}

int GameObject::GetSiblingIndex() const {
  const auto& siblings = m_Parent ? m_Parent->m_Children : m_Engine.roots();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The index is the final position, counted after removal: moving A to 2 in A, B, C first leaves B,
// C and then gives B, C, A. Out-of-range values go to the nearest end.
void GameObject::SetSiblingIndex(int index) {
  auto& siblings = m_Parent ? m_Parent->m_Children : m_Engine.m_Roots;
  int from = GetSiblingIndex();
  // Also covers an empty list, where the clamp below would get an upper bound of -1.
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  std::unique_ptr<GameObject> owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(owned));
  m_Engine.SceneChanged();
}

void GameObject::SetAsLastSibling() {
  const auto& siblings = m_Parent ? m_Parent->m_Children : m_Engine.roots();
  SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

GameObject* GameObject::CreateChild(std::string name) {
  return m_Engine.CreateObject(std::move(name), this);
}

// Follows the first child with a matching name at each step and does not go back to try a later
// namesake. Inactive children match too, and an empty path gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& child : current->m_Children)
      if (child->m_Name == part) {
        next = child.get();
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject* GameObject::FindDeep(std::string_view name, bool includeInactive) {
  // Tests the object's own flag, so a search started below an inactive ancestor still proceeds.
  if (!includeInactive && !m_ActiveSelf) return nullptr;
  if (m_Name == name) return this;
  for (auto& child : m_Children)
    if (GameObject* found = child->FindDeep(name, includeInactive)) return found;
  return nullptr;
}

std::string GameObject::Path() const {
  return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name;
}

// True for the object itself, which SetParent relies on; a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->m_Parent)
    if (o == ancestor) return true;
  return false;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->m_Parent) o = o->m_Parent;
  return o;
}

}  // namespace engine
