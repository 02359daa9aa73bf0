#pragma once
// A service owned by the Engine that takes part in the frame (input, physics, tweens, audio…)
// or only offers something (device, prefs, paths). Systems run in the order they were added.

namespace engine {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Start of the frame, before any fixed step: input and pointer events.
  virtual void BeginFrame(Engine&) {}
  /// After the components' FixedUpdate of one fixed step: the physics step and its contacts.
  virtual void FixedStep(Engine&, float /*dt*/) {}
  /// After Update: tweens and anything that animates from this frame's state.
  virtual void LateFrame(Engine&) {}
  /// After deferred destruction and scene changes: the frame is settled (rendering reads it).
  virtual void EndFrame(Engine&) {}
};

}  // namespace engine
