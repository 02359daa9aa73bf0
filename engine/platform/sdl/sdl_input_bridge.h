#pragma once
// Turns SDL's keyboard, mouse and touch events into the engine's Input: keys by engine name,
// the left mouse button as finger 0, Ctrl + drag adding finger 1 mirrored about the window
// centre (a pinch on a desktop), real fingers from 2 on, typed text to the focused input field. Positions go from window pixels to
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
  /// Window coordinates (as SDL reports the mouse) → output pixels (they differ on HiDPI).
  Vec2Int WindowToPixels(int x, int y) const;
  /// Output pixels → canvas units.
  Vec2 PixelsToCanvas(Vec2 pixel) const;

  static Key MapKey(SDL_Keycode key);
  /// Finger 1 of a Ctrl + drag: the point opposite `pixel` through the output's centre.
  static Vec2 Mirror(Vec2 pixel, Vec2Int output);

  static constexpr int kMirrorFinger = 1;
  static constexpr int kFirstRealFinger = 2;

 private:
  Input* input() const;
  Vec2 CanvasAt(int windowX, int windowY) const;
  /// Typed text, backspace and enter for the focused input field; true when consumed.
  bool HandleText(const SDL_Event& event);
  void HandleMouse(const SDL_Event& event);
  void HandleFinger(const SDL_TouchFingerEvent& finger);

  Engine& m_Engine;
  SDL_Window* m_Window;
  Renderer& m_Renderer;
  bool m_MouseDown = false;
  bool m_Pinching = false;
  bool m_TextInputOn = true;  // SDL starts with text input on; the first sync turns it off
  std::map<SDL_FingerID, int> m_Fingers;
  int m_NextFinger = kFirstRealFinger;
};

}  // namespace engine
