// The update walks keep their snapshot while the scene stays as it is: whatever changes after
// the scene has settled (an object added, moved, switched on or off, a component enabled) must
// still be called, in hierarchy order, from the next frame on.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/support/recorder.h"

namespace engine::testing {
namespace {

constexpr float kFrame = 0.004f;  // no fixed step in one frame

/// A component without hooks of its own: the walks learn to leave it out.
struct Plain : Component {
  LUMATOY_COMPONENT(Plain)
};

struct Scene {
  Journal log;
  Engine engine;
  GameObject* a = Add("A");
  GameObject* b = Add("B");
  GameObject* off = Add("Off");
  GameObject* Add(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent);
    o->AddComponent<Plain>();
    o->AddComponent<Recorder>(&log);
    return o;
  }
  /// The objects whose Update ran in one frame, in call order.
  Journal UpdatesOfOneFrame() {
    log.clear();
    engine.Frame(kFrame);
    Journal updates;
    for (auto& entry : log)
      if (entry.size() > 7 && entry.compare(entry.size() - 7, 7, ".Update") == 0)
        updates.push_back(entry.substr(0, entry.size() - 7));
    return updates;
  }
};

struct Case {
  const char* what;
  std::function<void(Scene&)> change;
  Journal updated;
};

TEST(UpdateWalk, ChangesToASettledSceneReachTheNextFrame) {
  const Case cases[] = {
      {"nothing", [](Scene&) {}, {"A", "B"}},
      {"object created", [](Scene& s) { s.Add("New"); }, {"A", "B", "New"}},
      {"child created", [](Scene& s) { s.Add("Kid", s.a); }, {"A", "Kid", "B"}},
      {"component added", [](Scene& s) { s.b->AddComponent<Recorder>(&s.log); }, {"A", "B", "B"}},
      {"object switched on", [](Scene& s) { s.off->SetActive(true); }, {"A", "B", "Off"}},
      {"object switched off", [](Scene& s) { s.a->SetActive(false); }, {"B"}},
      {"component enabled",
       [](Scene& s) {
         s.b->GetComponent<Recorder>()->SetEnabled(false);
         s.engine.Frame(kFrame);
         s.b->GetComponent<Recorder>()->SetEnabled(true);
       },
       {"A", "B"}},
      {"sibling order", [](Scene& s) { s.b->SetAsFirstSibling(); }, {"B", "A"}},
      {"moved under another", [](Scene& s) { s.a->SetParent(s.b); }, {"B", "A"}},
      {"moved out of an inactive parent", [](Scene& s) { s.Add("Hidden", s.off)->SetParent(nullptr); },
       {"A", "B", "Hidden"}},
      {"destroyed", [](Scene& s) { s.engine.DestroyImmediate(s.a); }, {"B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.off->SetActive(false);
    for (int i = 0; i < 3; ++i) s.engine.Frame(kFrame);  // settled: the walks reuse their snapshot
    c.change(s);
    s.engine.Frame(kFrame);  // new components start here
    EXPECT_EQ(s.UpdatesOfOneFrame(), c.updated);
  }
}

TEST(UpdateWalk, AnObjectSwitchedOffDuringTheWalkIsPassedOver) {
  Scene s;
  s.off->SetActive(false);
  s.engine.Frame(kFrame);
  s.a->GetComponent<Recorder>()->onUpdate = [&s] { s.b->SetActive(false); };
  EXPECT_EQ(s.UpdatesOfOneFrame(), (Journal{"A"}));
}

}  // namespace
}  // namespace engine::testing
