#pragma once
// Turns SDL's keyboard, mouse and touch events into the engine's Input: keys by engine name,
// the left mouse button as finger 0, Ctrl + drag adding finger 1 mirrored about the window
// centre (a pinch on a desktop), the mouse wheel pinching two fingers about the pointer, real
// fingers from 2 on, typed text to the focused input field. Positions go from window pixels to
// canvas units through the canvas scaling.

#include <SDL.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/input/key.h"

namespace engine {

class Input;
class Renderer;

class SdlInputBridge {
 public:
  /// `window` may be null (off-screen runs get no events).
  SdlInputBridge(Engine& engine, SDL_Window* window, Renderer& renderer);

  void Handle(const SDL_Event& event);
  /// Switches SDL's text input on while an input field has focus (once a frame).
  void SyncTextInput();
  /// Takes the two wheel fingers away (no click) once the wheel has rested kWheelRestMs
  /// (once a frame).
  void EndWheelPinchIfIdle(Uint32 nowMs);
  /// Window coordinates (as SDL reports the mouse) → output pixels (they differ on HiDPI).
  Vec2Int WindowToPixels(int x, int y) const;
  /// Output pixels → canvas units.
  Vec2 PixelsToCanvas(Vec2 pixel) const;

  static Key MapKey(SDL_Keycode key);
  /// Finger 1 of a Ctrl + drag: the point opposite `pixel` through the output's centre.
  static Vec2 Mirror(Vec2 pixel, Vec2Int output);

  static constexpr int kMirrorFinger = 1;
  static constexpr int kFirstRealFinger = 2;
  /// The two fingers of a wheel pinch; far above any real finger's number.
  static constexpr int kWheelFingers[2] = {1000, 1001};
  /// Window pixels between the wheel fingers when the pinch starts, per wheel notch, at least.
  static constexpr float kWheelStartSpread = 200, kWheelNotch = 40, kWheelMinSpread = 20;
  static constexpr Uint32 kWheelRestMs = 400;

 private:
  Input* input() const;
  Vec2 CanvasAt(int windowX, int windowY) const;
  /// Typed text, backspace and enter for the focused input field; true when consumed.
  bool HandleText(const SDL_Event& event);
  void HandleMouse(const SDL_Event& event);
  void HandleFinger(const SDL_TouchFingerEvent& finger);
  void HandleWheel(const SDL_MouseWheelEvent& wheel);
  /// Canvas places of the two wheel fingers for the current centre and spread.
  void WheelFingers(Vec2 out[2]) const;

  Engine& m_Engine;
  SDL_Window* m_Window;
  Renderer& m_Renderer;
  bool m_MouseDown = false;
  bool m_Pinching = false;
  bool m_TextInputOn = true;  // SDL starts with text input on; the first sync turns it off
  bool m_WheelPinching = false;
  Vec2 m_WheelCenter;  ///< output pixels
  float m_WheelSpread = kWheelStartSpread;
  Uint32 m_WheelLastMs = 0;
  std::map<SDL_FingerID, int> m_Fingers;
  int m_NextFinger = kFirstRealFinger;
};

}  // namespace engine
