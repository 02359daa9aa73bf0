/*
 * Turns a property change into two closures: one reads the start value when the tween begins, the
 * other writes the blend for a given share of the change. The factories here pass both to Make,
 * which wraps them in a Tweener, ties it to its owner object and hands it to the TweenSystem. The
 * start value sits behind a shared_ptr because the closures are separate objects, and a plain
 * captured value would give each its own copy.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tweener.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {
// Not clamped, so a share above 1, as OutBack gives, carries past b: 0 to 100 at 1.08 gives 108.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

/// Start and end in (-180, 180] of each other, so the blend turns the short way.
float ShortestEnd(float from, float to) {
  // From 350 to 10 the difference of -340 becomes 20, so the end is 370 and the blend crosses 360
  // rather than turning back.
  float delta = std::remainder(to - from, 360.0f);
  // The remainder can be exactly -180, as from 180 to 0. Making it +180 sends half turns the same
  // way every time.
  if (delta <= -180.0f) delta += 360.0f;
  return from + delta;
}

float SafeSeconds(float seconds) { return seconds > 0 ? seconds : 0; }  // NaN counts as 0
}  // namespace

Tween Tween::Make(GameObject& owner, float seconds, std::function<void()> begin,
                  std::function<void(float)> apply, Component* component) {
  TweenSystem* system = owner.engine().GetSystem<TweenSystem>();
  if (!system) {
    Log::Error("tween on '" + owner.name() + "' not made: the engine has no TweenSystem");
    return {};
  }
  auto node = std::make_shared<detail::Tweener>(SafeSeconds(seconds), std::move(begin),
                                                std::move(apply));
  node->m_Owner = &owner;
  node->m_HasOwner = true;
  // Null except for colour tweens, which write through a component and so depend on more than the
  // owner object.
  node->SetComponent(component);
  system->Add(node, owner.engine().time().frameCount());
  return Tween(node);
}

// One float channel of a Vec3 read and written through the transform, leaving the others free.
#define LUMATOY_AXIS_TWEEN(Name, Getter, Setter, axis)                                  \
  Tween Tween::Name(Transform& target, float to, float seconds) {                       \
    Ref<GameObject> object(&target.gameObject());                                       \
    auto start = std::make_shared<float>(0);                                            \
    return Make(                                                                         \
        target.gameObject(), seconds,                                                    \
        [object, start] { *start = object->transform().Getter().axis; },                \
        [object, start, to](float t) {                                                   \
          Vec3 p = object->transform().Getter();                                         \
          p.axis = Lerp(*start, to, t);                                                  \
          object->transform().Setter(p);                                                 \
        });                                                                              \
  }

// The getter and setter on a line must use the same space: a start read in world space but written
// as local would make a child of a moved parent jump.
LUMATOY_AXIS_TWEEN(LocalMoveX, localPosition, SetLocalPosition, x)
LUMATOY_AXIS_TWEEN(LocalMoveY, localPosition, SetLocalPosition, y)
LUMATOY_AXIS_TWEEN(MoveX, position, SetPosition, x)
LUMATOY_AXIS_TWEEN(MoveY, position, SetPosition, y)
#undef LUMATOY_AXIS_TWEEN

#define LUMATOY_VEC3_TWEEN(Name, Getter, Setter)                                          \
  Tween Tween::Name(Transform& target, Vec3 to, float seconds) {                          \
    Ref<GameObject> object(&target.gameObject());                                         \
    auto start = std::make_shared<Vec3>();                                                \
    return Make(                                                                           \
        target.gameObject(), seconds, [object, start] { *start = object->transform().Getter(); }, \
        [object, start, to](float t) { object->transform().Setter(Vec3::Lerp(*start, to, t)); }); \
  }

LUMATOY_VEC3_TWEEN(LocalMove, localPosition, SetLocalPosition)
LUMATOY_VEC3_TWEEN(Move, position, SetPosition)
LUMATOY_VEC3_TWEEN(Scale, localScale, SetLocalScale)
#undef LUMATOY_VEC3_TWEEN

Tween Tween::Scale(Transform& target, float to, float seconds) {
  // The Vec3 argument selects the other overload, so this does not call itself.
  return Scale(target, Vec3{to, to, to}, seconds);
}

Tween Tween::LocalRotate(Transform& target, Vec3 to, float seconds, RotateMode mode) {
  Ref<GameObject> object(&target.gameObject());
  struct Span { Vec3 from, to; };
  auto span = std::make_shared<Span>();
  return Make(
      target.gameObject(), seconds,
      [object, span, to, mode] {
        Vec3 from = object->transform().localEulerAngles();
        span->from = from;
        // Worked out when the tween begins, since the short way depends on the angles at that
        // moment. FastBeyond360 keeps the given end, so 0 to 720 makes two full turns.
        span->to = mode == RotateMode::Fast
                       ? Vec3{ShortestEnd(from.x, to.x), ShortestEnd(from.y, to.y), ShortestEnd(from.z, to.z)}
                       : to;
      },
      [object, span, to](float t) {
        // The last frame lands on the angles asked for, not an equivalent one 360 away.
        object->transform().SetLocalEulerAngles(t >= 1 ? to : Vec3::Lerp(span->from, span->to, t));
      });
}

Tween Tween::RotateZ(Transform& target, float to, float seconds, RotateMode mode) {
  Ref<GameObject> object(&target.gameObject());
  auto span = std::make_shared<std::pair<float, float>>();
  return Make(
      target.gameObject(), seconds,
      [object, span, to, mode] {
        // Read in world space because `to` is a world angle; the short way would be wrong between
        // angles of different spaces.
        float from = object->transform().WorldRotationZ();
        *span = {from, mode == RotateMode::Fast ? ShortestEnd(from, to) : to};
      },
      [object, span, to](float t) {
        Transform& tr = object->transform();
        float world = t >= 1 ? to : Lerp(span->first, span->second, t);
        // The share of the world angle that does not come from the object's own z. With world 50
        // and local 20 it is 30, so a wanted world angle of 90 is written as local 60. It is taken
        // anew on each call, so a parent that turns during the tween is allowed for.
        float parentZ = tr.WorldRotationZ() - tr.localEulerAngles().z;
        Vec3 e = tr.localEulerAngles();
        tr.SetLocalEulerAngles({e.x, e.y, world - parentZ});
      });
}

Tween Tween::To(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter,
                float to, float seconds) {
  // Calling an empty std::function throws, and that would happen only once the tween runs;
  // refusing here reports it at the call that made the mistake, with the owner's name.
  if (!getter || !setter) {
    Log::Error("tween on '" + owner.name() + "' not made: it needs a getter and a setter");
    return {};
  }
  auto start = std::make_shared<float>(0);
  return Make(
      owner, seconds, [getter, start] { *start = getter(); },
      [setter, start, to](float t) { setter(Lerp(*start, to, t)); });
}

// Both references come from one object seen through two base classes: `component` supplies the
// owner and the lifetime to watch, `target` the colour access.
Tween Tween::MakeColor(Component& component, IColorTarget& target, Color to, float seconds,
                       bool alphaOnly) {
  auto start = std::make_shared<Color>();
  IColorTarget* colored = &target;  // lives as long as the component, which the tween checks
  return Make(
      component.gameObject(), seconds, [colored, start] { *start = colored->TweenColor(); },
      [colored, start, to, alphaOnly](float t) {
        Color c = colored->TweenColor();
        if (alphaOnly) {
          // Only to.a may be used here, as Fade fills the other channels of `to` with zeros. Red,
          // green and blue come from the colour just read, so changes made to them since the last
          // call survive.
          c.a = Lerp(start->a, to.a, t);
        } else {
          // Replaces the colour just read in full, so other changes to it are overwritten while
          // this tween runs.
          c = Color::Lerp(*start, to, t);
        }
        colored->SetTweenColor(c);
      },
      &component);
}

}  // namespace engine
