/*
 * Maps a tween's elapsed share to the share of change applied, clamping the input first and
 * building the Out and InOut curves by mirroring the In ones.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {

namespace {
constexpr float kHalfPi = 1.5707963267948966f;
constexpr float kPi = 3.141592653589793f;

// The second half is the first one turned about its middle: with Quad, t = 0.75 gives 1 - 0.25 *
// 0.5 = 0.875.
float InOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
}  // namespace

float EaseValue(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return Quad(t);
    case Ease::OutQuad: return 1 - Quad(1 - t);
    case Ease::InOutQuad: return InOut(t, Quad);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return 1 - Cubic(1 - t);
    case Ease::InOutCubic: return InOut(t, Cubic);
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
    // Runs past 1 before settling: t = 0.5 gives about 1.09, while t = 0 and t = 1 still give 0
    // and 1.
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
  }
  return t;
}

}  // namespace engine
