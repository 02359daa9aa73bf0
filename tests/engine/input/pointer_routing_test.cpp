/*
 * Drives simulated touches through an engine with an Input system and compares the pointer events
 * that reach components with an expected sequence. Make places square hit areas, and Drag turns a
 * gesture into touch calls with a frame run after each of them. The components append "name:event"
 * to one list shared through the fixture, so both the receiver and the order across objects are
 * checked. A test has to run a frame before it reads the list, and clear the list before a second
 * gesture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

/// A square hit area of `half` units around the object's world position.
class Hit : public Component, public IRaycastTarget {
  LUMATOY_COMPONENT(Hit)
 public:
  bool RaycastHit(Vec2 p) const override {
    Vec2 c = transform().position().xy();
    return std::abs(p.x - c.x) <= m_Half && std::abs(p.y - c.y) <= m_Half;
  }
  float m_Half = 50;
};

/// Writes every pointer event it gets as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  LUMATOY_COMPONENT(Recorder)
 public:
  explicit Recorder(Events& events) : m_Events(events) {}
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData& e) override {
    Log("drag");
    // Follows the pointer so that the release still lands on the object. Without it a 60-unit drag
    // would end outside the 50-unit half width and the click would be lost.
    if (m_Follow) transform().SetPosition(Vec3(e.position));
  }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
  bool m_Follow = false;

 private:
  void Log(const char* what) { m_Events.push_back(gameObject().name() + ":" + what); }
  Events& m_Events;
};

/// Press and click handlers without dragging, like a button.
class Presser : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerClickHandler {
  LUMATOY_COMPONENT(Presser)
 public:
  explicit Presser(Events& events) : m_Events(events) {}
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }

 private:
  void Log(const char* what) { m_Events.push_back(gameObject().name() + ":" + what); }
  Events& m_Events;
};

class Filter : public Component, public IRaycastFilter {
  LUMATOY_COMPONENT(Filter)
 public:
  bool BlocksRaycasts() const override { return m_Blocks; }
  bool m_Blocks = false;
};

class Clip : public Component, public IRaycastClip {
  LUMATOY_COMPONENT(Clip)
 public:
  bool ClipContains(Vec2 p) const override { return p.x < m_MaxX; }
  float m_MaxX = 0;
};

class RoutingTest : public ::testing::Test {
 protected:
  RoutingTest() : m_Input(m_Engine.AddSystem<Input>()) {}
  GameObject* Make(const std::string& name, Vec2 at, GameObject* parent = nullptr, bool record = true) {
    GameObject* o = m_Engine.CreateObject(name, parent);
    o->transform().SetPosition(Vec3(at));
    o->AddComponent<Hit>();
    if (record) o->AddComponent<Recorder>(m_Events);
    return o;
  }
  void Frame() { m_Engine.Frame(0.02f); }
  // The finger goes down, moves and lifts in separate frames. An empty path is a tap at `from`;
  // otherwise the release repeats the last point, so it adds no drag event of its own.
  void Drag(Vec2 from, std::vector<Vec2> path) {
    m_Input.TouchDown(0, from);
    Frame();
    for (Vec2 p : path) {
      m_Input.TouchMove(0, p);
      Frame();
    }
    m_Input.TouchUp(0, path.empty() ? from : path.back());
    Frame();
  }

  Engine m_Engine;
  // Bound to the system that m_Engine creates, so m_Engine has to stay declared above it.
  Input& m_Input;
  Events m_Events;
};

TEST_F(RoutingTest, TapGivesDownUpClick) {
  Make("Key", {0, 0});
  Drag({5, 5}, {{9, 9}});  // under the drag threshold
  EXPECT_EQ(m_Events, (Events{"Key:down", "Key:up", "Key:click"}));
}

TEST_F(RoutingTest, ClickAfterADragThatEndsOverTheObject) {
  GameObject* text = Make("Text", {0, 0});
  text->GetComponent<Recorder>()->m_Follow = true;
  // The first move of 30 units passes the threshold and yields both begin and drag in one frame;
  // the second yields only a drag. On release the order is up, click, end.
  Drag({0, 0}, {{30, 0}, {60, 0}});
  EXPECT_EQ(m_Events, (Events{"Text:down", "Text:begin", "Text:drag", "Text:drag", "Text:up",
                              "Text:click", "Text:end"}));
}

TEST_F(RoutingTest, DragThatLeavesTheObjectKeepsItsEventsButLosesTheClick) {
  Make("Door", {0, 0});
  Make("Elsewhere", {400, 0});
  // The press stays with Door although the pointer passes empty space at 200 and lifts over
  // Elsewhere at 400. Elsewhere hears nothing, since it was not pressed.
  Drag({0, 0}, {{200, 0}, {400, 0}});
  EXPECT_EQ(m_Events, (Events{"Door:down", "Door:begin", "Door:drag", "Door:drag", "Door:up",
                              "Door:end"}));
}

TEST_F(RoutingTest, TopmostTargetTakesThePress) {
  GameObject* back = Make("Back", {0, 0});
  GameObject* front = Make("Front", {0, 0});
  Make("Child", {0, 0}, back);  // children draw over their parent, not over a later sibling
  Drag({0, 0}, {});
  EXPECT_EQ(m_Events.front(), "Front:down");

  m_Events.clear();
  front->SetActive(false);
  Drag({0, 0}, {});
  EXPECT_EQ(m_Events.front(), "Child:down");

  m_Events.clear();
  // Drawing order is now Front, Back, Child, so Child wins even after Front is active again.
  // Before this it was Back, Child, Front.
  back->SetAsLastSibling();
  front->SetActive(true);
  Drag({0, 0}, {});
  EXPECT_EQ(m_Events.front(), "Child:down") << "a later sibling draws on top";
  EXPECT_EQ(PointerRouter::Raycast(m_Engine, {1000, 1000}), nullptr);
}

TEST_F(RoutingTest, HandlerIsFoundOnTheNearestAncestor) {
  GameObject* panel = Make("Panel", {0, 0});
  // Middle and Icon can be hit but handle nothing, so the press has to climb two levels to Panel.
  GameObject* middle = Make("Middle", {0, 0}, panel, false);
  GameObject* icon = Make("Icon", {0, 0}, middle, false);
  const PointerEventData* seen = nullptr;
  m_Input.TouchDown(0, {0, 0});
  Frame();
  // Read while the finger is down, because a lifted finger has no pointer data afterwards.
  seen = m_Input.pointers().Pointer(0);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->rawPointerPress, icon);
  EXPECT_EQ(seen->pointerPress, panel);
  m_Input.TouchUp(0, {0, 0});
  Frame();
  EXPECT_EQ(m_Events, (Events{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(RoutingTest, FilterAndClipLetPressesThrough) {
  Make("Below", {0, 0});
  GameObject* group = Make("Group", {0, 0});
  Make("Inside", {0, 0}, group);
  auto* filter = group->AddComponent<Filter>();
  Drag({0, 0}, {});
  EXPECT_EQ(m_Events.front(), "Below:down") << "a group that does not block passes hits through";

  m_Events.clear();
  filter->m_Blocks = true;
  auto* clip = group->AddComponent<Clip>();
  clip->m_MaxX = -10;  // the point lies outside the clip
  Drag({0, 0}, {});
  EXPECT_EQ(m_Events.front(), "Below:down");

  m_Events.clear();
  clip->m_MaxX = 10;
  Drag({0, 0}, {});
  EXPECT_EQ(m_Events.front(), "Inside:down");
}

TEST_F(RoutingTest, DragOnAParentEndsThePressOfAButtonInside) {
  GameObject* list = Make("List", {0, 0});
  GameObject* button = m_Engine.CreateObject("Button", list);
  button->AddComponent<Hit>();
  // A Presser rather than Make's Recorder: a Recorder also handles drags and would keep the drag
  // from reaching List.
  button->AddComponent<Presser>(m_Events);
  // The drag starts at 20 units and goes to List, the nearest drag handler, which ends the
  // button's press at once. The finger lifts over the button again, yet the click stays lost.
  Drag({0, 0}, {{0, 20}, {0, 0}});
  EXPECT_EQ(m_Events, (Events{"Button:down", "List:begin", "Button:up", "List:drag", "List:drag",
                              "List:end"}))
      << "no click for the button once the list was dragged";
  m_Events.clear();
  Drag({0, 0}, {});
  EXPECT_EQ(m_Events, (Events{"Button:down", "Button:up", "Button:click"}));
}

TEST_F(RoutingTest, FingersAreRoutedIndependently) {
  Make("Left", {0, 0});
  Make("Right", {500, 0});
  m_Input.TouchDown(0, {0, 0});
  m_Input.TouchDown(1, {500, 0});
  Frame();
  // Queued before finger 0 lifts, yet Left's events are expected first: within a frame the fingers
  // are handled one after the other, not in call order. Right still gets its click, as 540 lies 40
  // units from its centre.
  m_Input.TouchMove(1, {540, 0});
  m_Input.TouchUp(0, {0, 0});
  Frame();
  m_Input.TouchUp(1, {540, 0});
  Frame();
  EXPECT_EQ(m_Events, (Events{"Left:down", "Right:down", "Left:up", "Left:click", "Right:begin",
                              "Right:drag", "Right:up", "Right:click", "Right:end"}));
}

/// Destroys its own object when pressed.
class SelfDestruct : public Component, public IPointerDownHandler, public IPointerUpHandler {
  LUMATOY_COMPONENT(SelfDestruct)
 public:
  void OnPointerDown(PointerEventData&) override { engine().DestroyImmediate(&gameObject()); }
  void OnPointerUp(PointerEventData&) override { ++m_Ups; }
  int m_Ups = 0;
};

TEST_F(RoutingTest, ObjectsDestroyedMidGestureGetNothingMore) {
  GameObject* bomb = m_Engine.CreateObject("Bomb");
  bomb->AddComponent<Hit>();
  bomb->AddComponent<SelfDestruct>();
  GameObject* victim = Make("Victim", {300, 0});
  // The press destroys Bomb, so the move and the release that follow run without a target. Bomb
  // writes no events; this part only has to get through.
  Drag({0, 0}, {{50, 0}});
  m_Input.TouchDown(0, {300, 0});
  Frame();
  m_Input.TouchMove(0, {340, 0});
  Frame();
  m_Engine.DestroyImmediate(victim);
  // Move and release arrive in one frame after Victim died, so no further drag, up or end may be
  // added.
  m_Input.TouchMove(0, {380, 0});
  m_Input.TouchUp(0, {380, 0});
  Frame();
  Frame();
  EXPECT_EQ(m_Events, (Events{"Victim:down", "Victim:begin", "Victim:drag"}));
  EXPECT_EQ(m_Input.pointers().Pointer(0), nullptr);
}

}  // namespace
}  // namespace engine
