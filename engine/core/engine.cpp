#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
Engine* g_Current = nullptr;
}

Engine::Engine() { g_Current = this; }

Engine::~Engine() {
  m_TearingDown = true;
  // Components release what they hold in systems (physics bodies, audio channels) in
  // OnDisable/OnDestroy, so the scene goes before the systems.
  while (!m_Roots.empty()) {
    GameObject* last = m_Roots.back().get();
    DestroyNow(last);
    // A callback that kept its root alive (re-parented it back) cannot stall the teardown.
    if (!m_Roots.empty() && m_Roots.back().get() == last) m_Roots.pop_back();
  }
  m_Systems.clear();
  if (g_Current == this) g_Current = nullptr;
}

Engine* Engine::Current() { return g_Current; }

void Engine::MakeCurrent() { g_Current = this; }

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  SceneChanged();
  if (parent) {
    raw->m_Parent = parent;
    parent->m_Children.push_back(std::move(object));
  } else {
    m_Roots.push_back(std::move(object));
  }
  return raw;
}

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* object) {
  auto it = std::find_if(m_Roots.begin(), m_Roots.end(),
                         [object](const auto& p) { return p.get() == object; });
  if (it == m_Roots.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  m_Roots.erase(it);
  return owned;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
  object->m_Parent = nullptr;
  SceneChanged();
  m_Roots.push_back(std::move(object));
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->m_DestroyPending) return;
  object->m_DestroyPending = true;
  SceneChanged();
  m_DestroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->m_DestroyPending) return;
  component->m_DestroyPending = true;
  SceneChanged();
  m_DestroyComponents.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) { DestroyNow(object); }

void Engine::DestroyImmediate(Component* component) { DestroyComponentNow(component); }

void Engine::DeliverOnDestroy(GameObject& object) {
  Ref<GameObject> alive(&object);
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (!c->m_Awoken) continue;  // never-activated components get no calls at all
    c->OnDestroy();
    if (!alive) return;
  }
  std::vector<Ref<GameObject>> children;
  for (auto& child : object.children()) children.emplace_back(child.get());
  for (auto& child : children)
    if (child) DeliverOnDestroy(*child);
}

void Engine::DestroyNow(GameObject* object) {
  // An OnDestroy/OnDisable that destroys its own object again must not restart the teardown.
  if (!object || object->m_Destroying) return;
  Ref<GameObject> alive(object);
  object->m_Destroying = true;
  object->m_DestroyPending = true;
  SceneChanged();
  if (object->activeInHierarchy()) object->PropagateActivation(false);
  if (!alive) return;
  DeliverOnDestroy(*object);
  if (!alive) return;
  std::unique_ptr<GameObject> owned = object->DetachFromParent();
  owned.reset();
}

void Engine::DestroyComponentNow(Component* component) {
  if (!component) return;
  GameObject& owner = component->gameObject();
  // The object's own teardown calls every component once and frees them all; removing one
  // from under that walk would skip a neighbour or call it twice.
  if (owner.InTeardown()) return;
  Ref<Component> alive(component);
  component->m_DestroyPending = true;
  SceneChanged();
  owner.DisableComponent(*component);
  if (alive && component->m_Awoken) component->OnDestroy();
  if (!alive) return;
  auto& list = owner.m_Components;
  auto it = std::find_if(list.begin(), list.end(),
                         [component](const auto& p) { return p.get() == component; });
  if (it != list.end()) list.erase(it);
  SceneChanged();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object) object->root()->m_KeepOnLoad = true;
}

bool Engine::IsDontDestroyOnLoad(const GameObject* root) const {
  return root && root->m_KeepOnLoad;
}

namespace {
/// First active object at `path` below `from`; namesakes are all tried, so an inactive
/// "Panel" does not hide an active one beside it.
GameObject* FindActivePath(const GameObject& from, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view part = path.substr(0, slash);
  for (auto& child : from.children()) {
    if (!child->activeSelf() || child->name() != part) continue;
    if (slash == std::string_view::npos) return child.get();
    if (GameObject* found = FindActivePath(*child, path.substr(slash + 1))) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Engine::Find(std::string_view nameOrPath) {
  if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);  // "/Root/a"
  size_t slash = nameOrPath.find('/');
  for (auto& root : m_Roots) {
    if (!root->activeSelf()) continue;
    if (slash == std::string_view::npos) {
      if (GameObject* found = root->FindDeep(nameOrPath, false)) return found;
    } else if (root->name() == nameOrPath.substr(0, slash)) {
      if (GameObject* found = FindActivePath(*root, nameOrPath.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

void Engine::EndConstruction(GameObject* root) {
  if (m_ConstructionDepth > 0) --m_ConstructionDepth;
  if (m_ConstructionDepth == 0 && root && root->activeInHierarchy()) root->PropagateActivation(true);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  m_Scenes[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) { m_PendingScene = name; }

void Engine::LoadSceneNow(const std::string& name) { BuildScene(name); }

void Engine::BuildScene(const std::string& name) {
  auto it = m_Scenes.find(name);
  if (it == m_Scenes.end()) {
    Log::Error("scene not registered: " + name);
    return;
  }
  std::vector<Ref<GameObject>> doomed;
  for (auto& root : m_Roots)
    if (!root->m_KeepOnLoad) doomed.emplace_back(root.get());
  for (auto& root : doomed) DestroyNow(root.Get());
  m_SceneName = name;
  SceneBuilder builder = it->second;  // the builder may register scenes
  builder(*this);
}

void Engine::ScheduleStart(Component& component) {
  m_PendingStart.emplace_back(&component);
  SceneChanged();
}

template <class Keep>
void Engine::CollectActiveIf(std::vector<Ref<Component>>& out, Keep keep) {
  out.clear();
  // Explicit stack: deep hierarchies must not cost recursion, and the order is draw order.
  std::vector<GameObject*>& stack = m_WalkStack;
  stack.clear();
  for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->m_ActiveSelf) continue;
    for (auto& c : o->m_Components)
      if (c->m_Enabled && c->m_Started && !c->m_DestroyPending && keep(*c)) out.emplace_back(c.get());
    for (auto it = o->m_Children.rbegin(); it != o->m_Children.rend(); ++it) stack.push_back(it->get());
  }
}

void Engine::CollectActive(std::vector<Ref<Component>>& out) {
  CollectActiveIf(out, [](const Component&) { return true; });
}

// Most components have no Update or FixedUpdate of their own; leaving them out of the walk
// saves a reference and a hierarchy check each per frame.
void Engine::CollectActive(std::vector<Ref<Component>>& out, Component::Hook hook) {
  CollectActiveIf(out, [hook](const Component& c) { return !c.HookKnownEmpty(hook); });
}

template <class Call>
void Engine::WalkHook(Component::Hook hook, Call call) {
  CachedWalk& cache = hook == Component::Hook::Update ? m_UpdateWalk : m_FixedWalk;
  if (cache.inUse) {  // a frame run from inside a walk: a snapshot of its own
    std::vector<Ref<Component>> walk;
    CollectActive(walk, hook);
    for (auto& c : walk) call(c);
    return;
  }
  // The snapshot is kept while nothing it depends on changes: an unchanged scene is not walked
  // again each frame. Every entry is still checked before its call, so one that went inactive
  // or was destroyed since is passed over.
  if (!cache.valid || cache.version != m_SceneVersion) {
    CollectActive(cache.components, hook);
    cache.version = m_SceneVersion;
    cache.valid = true;
  }
  struct InUse {
    bool& flag;
    ~InUse() { flag = false; }
  } inUse{cache.inUse = true};
  for (auto& c : cache.components) call(c);
}

// By index: a hook may add a system (a reply handler installing a service), which can move
// the list; the newcomer takes part from this hook on.
void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& call) {
  for (size_t i = 0; i < m_Systems.size(); ++i) call(*m_Systems[i]);
}

void Engine::RunFixedSteps() {
  const double step = m_Time.m_FixedDeltaTime;
  while (m_Time.m_FixedAccumulator + 1e-7 >= step) {
    RunStarts();  // a component created by the previous step starts before its first FixedUpdate
    m_Time.m_FixedAccumulator -= step;
    m_Time.m_FixedTime += step;
    m_Time.m_InFixedStep = true;
    WalkHook(Component::Hook::FixedUpdate, [](const Ref<Component>& c) {
      if (c && c->isActiveAndEnabled()) c->FixedUpdate();
    });
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(*this, static_cast<float>(step)); });
    m_Time.m_InFixedStep = false;
  }
}

void Engine::RunStarts() {
  if (m_PendingStart.empty()) return;
  // What waits for its start waits for its object or itself to be switched on; until the scene
  // changes, the last look still holds (hidden panels would otherwise be checked each step).
  if (m_StartsWaitAt == m_SceneVersion && m_StartsWaiting) return;
  m_StartsWaiting = false;
  // Starts may create components whose Start also belongs before this frame's Update.
  for (int round = 0; round < 8 && !m_PendingStart.empty(); ++round) {
    std::vector<Ref<Component>> pending;
    pending.swap(m_PendingStart);
    for (auto& c : pending) {
      if (!c || c->m_Started) continue;
      if (!c->isActiveAndEnabled() || c->m_DestroyPending) {
        m_PendingStart.push_back(c);  // starts when it is first enabled
        continue;
      }
      c->m_Started = true;
      SceneChanged();
      c->Start();
    }
    if (std::all_of(m_PendingStart.begin(), m_PendingStart.end(),
                    [](const Ref<Component>& c) { return !c || !c->isActiveAndEnabled(); })) {
      m_StartsWaiting = true;
      m_StartsWaitAt = m_SceneVersion;
      break;
    }
  }
}

void Engine::RunUpdates() {
  WalkHook(Component::Hook::Update, [](const Ref<Component>& c) {
    if (c && c->isActiveAndEnabled() && !c->m_DestroyPending) c->Update();
  });
}

void Engine::FlushDestroys() {
  // Destruction may queue more destruction (OnDestroy destroying a partner): drain fully.
  while (!m_DestroyComponents.empty() || !m_DestroyObjects.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(m_DestroyComponents);
    for (auto& c : components)
      if (c) DestroyComponentNow(c.Get());
    std::vector<Ref<GameObject>> objects;
    objects.swap(m_DestroyObjects);
    for (auto& o : objects)
      if (o) DestroyNow(o.Get());
  }
  m_PendingStart.erase(std::remove_if(m_PendingStart.begin(), m_PendingStart.end(),
                                      [](const Ref<Component>& c) { return !c; }),
                       m_PendingStart.end());
}

void Engine::Frame(float unscaledDelta) {
  MakeCurrent();
  // A NaN or negative duration (a clock going backwards) counts as no time at all.
  float dt = unscaledDelta > 0 ? std::min(unscaledDelta, Time::kMaximumDeltaTime) : 0.0f;
  m_Time.m_UnscaledDeltaTime = dt;
  m_Time.m_UnscaledTime += dt;
  m_Time.m_DeltaTime = dt * m_Time.m_TimeScale;
  m_Time.m_Time += m_Time.m_DeltaTime;
  m_Time.m_FixedAccumulator += m_Time.m_DeltaTime;
  ++m_Time.m_FrameCount;

  ForEachSystem([this](EngineSystem& s) { s.BeginFrame(*this); });
  RunStarts();  // Start comes before the first FixedUpdate as well as before the first Update
  RunFixedSteps();
  RunStarts();
  RunUpdates();
  ForEachSystem([this](EngineSystem& s) { s.LateFrame(*this); });
  FlushDestroys();
  if (!m_PendingScene.empty()) {
    std::string scene;
    scene.swap(m_PendingScene);
    BuildScene(scene);
  }
  ForEachSystem([this](EngineSystem& s) { s.EndFrame(*this); });
}

void Engine::SetApplicationFocus(bool focused) {
  m_Focused = focused;
  std::vector<Ref<Component>> walk;
  CollectActive(walk);
  for (auto& c : walk)
    if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

}  // namespace engine
