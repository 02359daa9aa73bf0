#pragma once
// Easing curves: map the share of a tween's time that has passed (0..1) to the share of the
// change applied. OutQuad is the default, as in the usual tween libraries.

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  OutBack,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased value of `t`; t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

}  // namespace engine
