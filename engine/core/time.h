#pragma once
// Frame timing, as components read it. Scaled time follows timeScale (0 stops it and the fixed
// steps); unscaled time always runs.

namespace engine {

class Time {
 public:
  /// Scaled duration of this frame; inside a fixed step, the fixed step duration.
  float deltaTime() const { return m_InFixedStep ? m_FixedDeltaTime : m_DeltaTime; }
  float unscaledDeltaTime() const { return m_UnscaledDeltaTime; }
  float fixedDeltaTime() const { return m_FixedDeltaTime; }
  /// Scaled seconds since start; inside a fixed step, the time of that step.
  float time() const { return m_InFixedStep ? static_cast<float>(m_FixedTime) : static_cast<float>(m_Time); }
  float unscaledTime() const { return static_cast<float>(m_UnscaledTime); }
  float fixedTime() const { return static_cast<float>(m_FixedTime); }
  int frameCount() const { return m_FrameCount; }
  float timeScale() const { return m_TimeScale; }
  /// Negative and NaN scales read as 0 (stopped), so one bad value cannot poison the clocks.
  void SetTimeScale(float scale) { m_TimeScale = scale > 0 ? scale : 0; }
  bool inFixedTimeStep() const { return m_InFixedStep; }

  /// Longest frame the clocks accept; a longer stall (a breakpoint, a dragged window) counts as
  /// this much so physics does not try to catch up with seconds of steps.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

 private:
  friend class Engine;
  float m_DeltaTime = 0;
  float m_UnscaledDeltaTime = 0;
  float m_FixedDeltaTime = 0.02f;
  double m_Time = 0;
  double m_UnscaledTime = 0;
  double m_FixedTime = 0;
  double m_FixedAccumulator = 0;
  int m_FrameCount = 0;
  float m_TimeScale = 1;
  bool m_InFixedStep = false;
};

}  // namespace engine
