/*
 * Compares the pairs touching in this step with those already in m_Pairs and makes the trigger and
 * collision callbacks that follow. The step stamp ties the calls together: BeginStep raises it,
 * Touch and TouchIfTracked copy it into the pair, and Finish takes a pair with another stamp as
 * ended. Deliver comes after Finish and empties the queue. Callbacks may destroy colliders or end
 * contacts, so each event is checked again just before it is delivered.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
Vec2 VelocityOf(const Collider2D& c) {
  Rigidbody2D* body = c.attachedRigidbody();
  return body ? body->velocity() : Vec2{};
}

// The contact list stays empty, so normal() gives zero, and the velocities are those at the time
// of the call.
Collision2D ExitCollision(Collider2D& self, Collider2D& other) {
  Collision2D c;
  c.collider = &other;
  c.ownCollider = &self;
  c.rigidbody = other.attachedRigidbody();
  c.relativeVelocity = VelocityOf(self) - VelocityOf(other);
  return c;
}
}  // namespace

ContactTracker::Key ContactTracker::MakeKey(const Collider2D& a, const Collider2D& b, bool& swapped) {
  // The lower serial goes first, so both argument orders find the same pair: serials 7 and 3 give
  // {3, 7} with `swapped` true.
  swapped = b.serial() < a.serial();
  return swapped ? Key{b.serial(), a.serial()} : Key{a.serial(), b.serial()};
}

Collision2D ContactTracker::Mirror(const Collision2D& forA, Collider2D& a, Collider2D& b) {
  Collision2D m = forA;
  m.collider = &a;
  m.ownCollider = &b;
  m.rigidbody = a.attachedRigidbody();
  m.relativeVelocity = forA.relativeVelocity * -1.0f;
  for (auto& p : m.contacts) p.normal = -p.normal;
  return m;
}

bool ContactTracker::TouchIfTracked(const Collider2D& a, const Collider2D& b, bool trigger) {
  bool swapped = false;
  auto it = m_Pairs.find(MakeKey(a, b, swapped));
  if (it == m_Pairs.end() || it->second.trigger != trigger) return false;
  it->second.stamp = m_Stamp;
  return true;
}

void ContactTracker::Touch(Collider2D& a, Collider2D& b, bool trigger, const Collision2D* enterForA) {
  bool swapped = false;
  Key key = MakeKey(a, b, swapped);
  auto [it, inserted] = m_Pairs.try_emplace(key);
  Pair& pair = it->second;
  if (!inserted) {
    if (pair.stamp == m_Stamp) return;  // already reported this step (another fixture)
    if (pair.trigger != trigger) {
      // A collider became or stopped being a trigger while touching: end the old kind.
      QueueExit(key, pair, m_Events);
      inserted = true;
    }
  }
  if (inserted) {
    // Stored in key order, so pair.a is the side with the lower serial; the enter data is mirrored
    // below when the caller named the two the other way round.
    pair.a = swapped ? &b : &a;
    pair.b = swapped ? &a : &b;
    pair.trigger = trigger;
    pair.fresh = true;
    pair.announced = false;
    pair.enterForA = {};
    if (!trigger && enterForA) pair.enterForA = swapped ? Mirror(*enterForA, a, b) : *enterForA;
  }
  pair.stamp = m_Stamp;
}

size_t ContactTracker::Finish() {
  std::vector<Event> exits, enters, stays;
  exits.swap(m_Events);  // kind changes noticed while gathering
  for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
    Pair& pair = it->second;
    if (pair.stamp != m_Stamp) {
      QueueExit(it->first, pair, exits);
      it = m_Pairs.erase(it);
      continue;
    }
    // A new pair gets its enter but no stay in the same step. A solid pair that simply goes on
    // touching gives no event.
    if (pair.fresh) {
      enters.push_back({pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, it->first, pair.a,
                        pair.b, pair.enterForA});
      pair.fresh = false;
    } else if (pair.trigger) {
      stays.push_back({Kind::TriggerStay, it->first, pair.a, pair.b, {}});
    }
    ++it;
  }
  // Hash order is arbitrary: sort so a run is reproducible.
  auto byKey = [](const Event& x, const Event& y) {
    return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b;
  };
  std::stable_sort(exits.begin(), exits.end(), byKey);
  std::sort(enters.begin(), enters.end(), byKey);
  std::sort(stays.begin(), stays.end(), byKey);
  // Exits go first, so a pair that changed kind ends as the old kind before it enters as the new
  // one.
  m_Events = std::move(exits);
  for (auto& e : enters) m_Events.push_back(std::move(e));
  for (auto& e : stays) m_Events.push_back(std::move(e));
  return m_Events.size();
}

void ContactTracker::QueueExit(const Key& key, const Pair& pair, std::vector<Event>& out) const {
  // A pair dropped by a callback before its own enter went out ends silently: an exit
  // without an enter would unbalance the receiver's count of what it touches.
  if (!pair.announced) return;
  out.push_back({pair.trigger ? Kind::TriggerExit : Kind::CollisionExit, key, pair.a, pair.b, {}});
}

void ContactTracker::Deliver() {
  std::vector<Event> events;
  events.swap(m_Events);
  for (const Event& e : events) DeliverEvent(e);
}

void ContactTracker::DeliverEvent(const Event& e) {
  bool isExit = e.kind == Kind::TriggerExit || e.kind == Kind::CollisionExit;
  // An earlier callback may have ended this contact (Drop) or removed a collider.
  auto pair = isExit ? m_Pairs.end() : m_Pairs.find(e.key);
  if (!isExit && pair == m_Pairs.end()) return;
  if (!e.a || !e.b) return;
  // Set before the callbacks run: a Drop made inside one must find it set to send the exit, and
  // may erase the entry that `pair` points to.
  if (!isExit && e.kind != Kind::TriggerStay) pair->second.announced = true;
  if (e.kind == Kind::CollisionEnter) {
    // Built before the first callback, which may destroy a collider that Mirror needs.
    Collision2D forB = Mirror(e.forA, *e.a, *e.b);
    Send(*e.a, *e.b, e.kind, &e.forA);
    if (e.a && e.b) Send(*e.b, *e.a, e.kind, &forB);
    return;
  }
  if (e.kind == Kind::CollisionExit) {
    Collision2D forA = ExitCollision(*e.a, *e.b);
    Send(*e.a, *e.b, e.kind, &forA);
    if (!e.a || !e.b) return;
    Collision2D forB = ExitCollision(*e.b, *e.a);
    Send(*e.b, *e.a, e.kind, &forB);
    return;
  }
  Send(*e.a, *e.b, e.kind, nullptr);
  if (e.a && e.b) Send(*e.b, *e.a, e.kind, nullptr);
}

void ContactTracker::Send(Collider2D& self, Collider2D& other, Kind kind, const Collision2D* collision) {
  Ref<Collider2D> selfRef(&self), otherRef(&other);
  std::vector<Ref<Component>> receivers;
  // Callbacks may add or destroy components, so the list is copied first and each entry is tested
  // again right before its call.
  for (auto& c : self.gameObject().components()) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    if (!selfRef || !otherRef) return;
    if (!r || !r->isActiveAndEnabled()) continue;
    switch (kind) {
      case Kind::TriggerEnter: r->OnTriggerEnter2D(&other); break;
      case Kind::TriggerStay: r->OnTriggerStay2D(&other); break;
      case Kind::TriggerExit: r->OnTriggerExit2D(&other); break;
      case Kind::CollisionEnter: r->OnCollisionEnter2D(*collision); break;
      case Kind::CollisionExit: r->OnCollisionExit2D(*collision); break;
    }
  }
}

void ContactTracker::Drop(Collider2D& collider, bool quietly) {
  // Exits are gathered here and delivered after the loop, because a callback may change m_Pairs
  // while it is being walked. With pairs {2, 4}, {4, 9} and {5, 6}, dropping serial 4 ends the
  // first two.
  std::vector<Event> exits;
  uint64_t serial = collider.serial();
  for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
    if (it->first.a == serial || it->first.b == serial) {
      QueueExit(it->first, it->second, exits);
      it = m_Pairs.erase(it);
    } else {
      ++it;
    }
  }
  if (quietly) return;
  for (const Event& e : exits) DeliverEvent(e);
}

}  // namespace engine
