#pragma once
// Tweens of one property of an object, made by the static factories below and run by the
// engine's TweenSystem (which must have been added to the engine; without it the factory logs
// an error and returns an empty handle). Start values are read when the tween begins (after its
// delay), so a tween appended to a sequence starts from where the previous part left off.
//
//   Tween::LocalMoveY(key.transform(), 700, 0.5f);                  // default ease (OutQuad)
//   Tween::Scale(bulb.transform(), 2, 0.2f).SetLoops(2, LoopType::Yoyo);
//   Tween::ToColor(image, Color::Black(), 1).SetEase(Ease::Linear).SetUpdate(true);

#include <concepts>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/color_target.h"
#include "engine/tween/tween_controls.h"

namespace engine {

class Transform;
class TweenSystem;

/// How a rotation tween reaches its end angles.
enum class RotateMode {
  Fast,           ///< the shortest way round (never more than 180 degrees per axis)
  FastBeyond360,  ///< straight from start to end angles, whole turns included
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease) {
    if (m_Node) m_Node->m_Ease = ease;
    return *this;
  }

  // Placement in the parent's space.
  static Tween LocalMoveX(Transform& target, float to, float seconds);
  static Tween LocalMoveY(Transform& target, float to, float seconds);
  static Tween LocalMove(Transform& target, Vec3 to, float seconds);
  // Placement in world (canvas) space.
  static Tween MoveX(Transform& target, float to, float seconds);
  static Tween MoveY(Transform& target, float to, float seconds);
  static Tween Move(Transform& target, Vec3 to, float seconds);
  /// Local scale; the float form scales all three axes alike.
  static Tween Scale(Transform& target, Vec3 to, float seconds);
  static Tween Scale(Transform& target, float to, float seconds);
  /// Local Euler angles in degrees.
  static Tween LocalRotate(Transform& target, Vec3 to, float seconds,
                           RotateMode mode = RotateMode::Fast);
  /// World rotation about z in degrees (x and y stay as they are).
  static Tween RotateZ(Transform& target, float to, float seconds,
                       RotateMode mode = RotateMode::Fast);
  /// Along straight segments from the current position through `points`, at even speed.
  static Tween LocalPath(Transform& target, std::vector<Vec3> points, float seconds);
  static Tween Path(Transform& target, std::vector<Vec3> points, float seconds);

  /// Colour of a component that carries one (all four channels).
  template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, IColorTarget>
  static Tween ToColor(T& target, Color to, float seconds) {
    return MakeColor(target, target, to, seconds, false);
  }
  /// Alpha only; the colour channels stay free for other changes.
  template <class T>
    requires std::derived_from<T, Component> && std::derived_from<T, IColorTarget>
  static Tween Fade(T& target, float alpha, float seconds) {
    return MakeColor(target, target, Color{0, 0, 0, alpha}, seconds, true);
  }
  /// Any float property of an object: reads `getter` at the start, calls `setter` each frame.
  static Tween To(GameObject& owner, std::function<float()> getter,
                  std::function<void(float)> setter, float to, float seconds);

 private:
  explicit Tween(std::shared_ptr<detail::TweenNode> node) : TweenControls(std::move(node)) {}
  static Tween Make(GameObject& owner, float seconds, std::function<void()> begin,
                    std::function<void(float)> apply, Component* component = nullptr);
  static Tween MakeColor(Component& component, IColorTarget& target, Color to, float seconds,
                         bool alphaOnly);
  static Tween MakePath(Transform& target, std::vector<Vec3> points, float seconds, bool local);
};

}  // namespace engine
