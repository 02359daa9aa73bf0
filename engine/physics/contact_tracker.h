#pragma once
// Internal: which collider pairs touch, step by step, and the callbacks that follow from it.
// A step reports every touching pair (Touch); Finish turns the difference to the last step
// into enter, stay and exit events; Deliver calls them from that snapshot. Drop ends every
// contact of a collider that leaves the simulation, with exits delivered at once while both
// colliders still exist.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collision2d.h"

namespace engine {

class Collider2D;

class ContactTracker {
 public:
  /// Starts gathering a step's pairs.
  void BeginStep() { ++m_Stamp; }
  /// A pair touches in this step. `enter` describes a solid contact as seen from `a` (used only
  /// if the pair is new).
  void Touch(Collider2D& a, Collider2D& b, bool trigger, const Collision2D* enterForA);
  /// Touch for a pair already tracked as this kind (so no new description is needed); false,
  /// and nothing done, for any other pair.
  bool TouchIfTracked(const Collider2D& a, const Collider2D& b, bool trigger);
  /// Turns the gathered pairs into events; returns how many.
  size_t Finish();
  /// Delivers the events of the last Finish.
  void Deliver();
  /// Ends every contact of `collider` now, telling both sides unless `quietly`.
  void Drop(Collider2D& collider, bool quietly = false);
  size_t size() const { return m_Pairs.size(); }

 private:
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  struct Key {
    uint64_t a, b;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
  };
  struct Pair {
    Ref<Collider2D> a, b;
    bool trigger = false;
    bool fresh = false;  // began this step: Finish reports an enter
    bool announced = false;  // its enter was delivered, so it owes an exit
    unsigned stamp = 0;
    Collision2D enterForA;  // contact data captured when a solid pair began
  };
  struct Event {
    Kind kind;
    Key key;
    Ref<Collider2D> a, b;
    Collision2D forA;  // solid contacts: the data as seen from a
  };

  static Key MakeKey(const Collider2D& a, const Collider2D& b, bool& swapped);
  void QueueExit(const Key& key, const Pair& pair, std::vector<Event>& out) const;
  void DeliverEvent(const Event& event);
  static void Send(Collider2D& self, Collider2D& other, Kind kind, const Collision2D* collision);
  static Collision2D Mirror(const Collision2D& forA, Collider2D& a, Collider2D& b);

  std::unordered_map<Key, Pair, KeyHash> m_Pairs;
  std::vector<Event> m_Events;
  unsigned m_Stamp = 0;
};

}  // namespace engine
