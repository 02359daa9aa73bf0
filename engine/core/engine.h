#pragma once
// The engine context: owns the scene, the systems and the clocks, and runs one frame at a time.
// Frame order: BeginFrame systems → fixed steps (FixedUpdate, then FixedStep systems) →
// Start of new components → Update → LateFrame systems → deferred destruction and scene change
// → EndFrame systems. Every walk runs over a snapshot, so a callback may create, destroy,
// activate or deactivate anything.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine whose frame is running (the last one made current). The game's singletons
  /// resolve through it; nothing else in the engine uses it.
  static Engine* Current();
  void MakeCurrent();

  Time& time() { return m_Time; }
  const Time& time() const { return m_Time; }
  /// The random numbers of the game rules (seed it for a repeatable run).
  Random& random() { return m_Random; }

  // ---- objects ----
  /// A new active object under `parent`, or a new scene root.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }
  /// Changes whenever an object or component is added, destroyed, moved in the hierarchy,
  /// switched on or off, or started: what walks over the scene may keep until it changes.
  unsigned long sceneVersion() const { return m_SceneVersion; }
  /// Deferred to the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  /// Keeps the root of `object`'s hierarchy through scene changes.
  void DontDestroyOnLoad(GameObject* object);
  bool IsDontDestroyOnLoad(const GameObject* root) const;

  /// First component of type T on an active object of the loaded scenes (enabled or not, so a
  /// switched-off manager is still found rather than duplicated); nullptr when there is none.
  template <class T>
  T* FindObjectOfType() {
    for (auto& root : m_Roots)
      if (T* t = root->GetComponentInChildren<T>(false)) return t;
    return nullptr;
  }
  /// Every component of type T on active objects, in hierarchy order.
  template <class T>
  std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (auto& root : m_Roots)
      for (T* t : root->GetComponentsInChildren<T>(false)) out.push_back(t);
    return out;
  }
  /// Active object by name, or by path from a root ("Canvas/Panel").
  GameObject* Find(std::string_view nameOrPath);

  // ---- construction without callbacks (templates, cloning) ----
  /// While a construction is open, new components get no Awake/OnEnable; EndConstruction
  /// delivers them for the finished tree, so every field is set before any Awake reads it.
  void BeginConstruction() { ++m_ConstructionDepth; }
  void EndConstruction(GameObject* root);
  bool constructing() const { return m_ConstructionDepth > 0; }

  // ---- scenes ----
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  /// Replaces the scene at the end of this frame: every root not kept by DontDestroyOnLoad is
  /// destroyed, then the named scene is built. Unknown names are logged and ignored.
  void LoadScene(const std::string& name);
  /// Builds the scene at once (start-up, tests).
  void LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return m_SceneName; }

  // ---- systems ----
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    m_SystemIndex[std::type_index(typeid(T))] = system.get();
    m_Systems.push_back(std::move(system));
    return ref;
  }
  /// Registers an existing system under type T as well (an interface it implements).
  template <class T>
  void AliasSystem(T& system) {
    m_SystemIndex[std::type_index(typeid(T))] = &system;
  }
  template <class T>
  T* GetSystem() const {
    auto it = m_SystemIndex.find(std::type_index(typeid(T)));
    return it == m_SystemIndex.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- running ----
  /// Runs one frame that lasted `unscaledDelta` seconds of real time.
  void Frame(float unscaledDelta);
  void SetApplicationFocus(bool focused);
  bool applicationFocused() const { return m_Focused; }
  void RequestQuit() { m_QuitRequested = true; }
  bool quitRequested() const { return m_QuitRequested; }
  /// True while the Engine's destructor takes the scene down (systems skip game callbacks).
  bool tearingDown() const { return m_TearingDown; }

 private:
  friend class GameObject;
  friend class Component;
  /// Something the walks depend on changed: an object or component was added, destroyed,
  /// moved, switched on or off, or started. The walks then collect again instead of reusing
  /// the last.
  void SceneChanged() { ++m_SceneVersion; }
  /// Calls `call` for each component collected for `hook` (see CollectActive), over the
  /// snapshot of the last walk while the scene has not changed since.
  template <class Call>
  void WalkHook(Component::Hook hook, Call call);
  void ScheduleStart(Component& component);
  void ForEachSystem(const std::function<void(EngineSystem&)>& call);
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates();
  void FlushDestroys();
  void DestroyNow(GameObject* object);
  static void DeliverOnDestroy(GameObject& object);
  void DestroyComponentNow(Component* component);
  /// The started, enabled components of active objects in hierarchy order; with `hook`, only
  /// those whose class is not known to leave that hook empty.
  void CollectActive(std::vector<Ref<Component>>& out);
  void CollectActive(std::vector<Ref<Component>>& out, Component::Hook hook);
  template <class Keep>
  void CollectActiveIf(std::vector<Ref<Component>>& out, Keep keep);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);
  void AdoptRoot(std::unique_ptr<GameObject> object);
  void BuildScene(const std::string& name);

  Time m_Time;
  Random m_Random;
  std::vector<std::unique_ptr<GameObject>> m_Roots;
  std::vector<std::unique_ptr<EngineSystem>> m_Systems;
  std::map<std::type_index, EngineSystem*> m_SystemIndex;
  std::vector<Ref<Component>> m_PendingStart;
  std::vector<Ref<GameObject>> m_DestroyObjects;
  std::vector<Ref<Component>> m_DestroyComponents;
  std::vector<GameObject*> m_WalkStack;  // reused by the collecting walk
  /// The last collection for each hook and the scene version it was made at.
  struct CachedWalk {
    std::vector<Ref<Component>> components;
    unsigned long version = 0;
    bool valid = false;
    bool inUse = false;  // a walk over it is running
  };
  CachedWalk m_UpdateWalk, m_FixedWalk;
  unsigned long m_SceneVersion = 0;
  /// Every pending start was found waiting for a switch-on at scene version m_StartsWaitAt.
  bool m_StartsWaiting = false;
  unsigned long m_StartsWaitAt = 0;
  std::map<std::string, SceneBuilder> m_Scenes;
  std::string m_SceneName;
  std::string m_PendingScene;
  int m_ConstructionDepth = 0;
  bool m_Focused = true;
  bool m_QuitRequested = false;
  bool m_TearingDown = false;
};

}  // namespace engine
