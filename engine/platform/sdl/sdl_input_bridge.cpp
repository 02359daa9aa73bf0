/*
 * Translates SDL events into the engine's key and touch input, with positions going from window
 * units to output pixels to canvas units. Text entry sees each event first and may consume it; the
 * rest goes to the keyboard, mouse, wheel or finger handler. The mouse acts as finger 0, while
 * Ctrl-drag and the wheel add made-up fingers so that pinches work on a desktop. SyncTextInput and
 * EndWheelPinchIfIdle have to be called regularly besides Handle, since no event triggers them.
 */
#include "engine/platform/sdl/sdl_input_bridge.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_input.h"

namespace engine {

SdlInputBridge::SdlInputBridge(Engine& engine, SDL_Window* window, Renderer& renderer)
    : m_Engine(engine), m_Window(window), m_Renderer(renderer) {}

Input* SdlInputBridge::input() const { return m_Engine.GetSystem<Input>(); }

Key SdlInputBridge::MapKey(SDL_Keycode key) {
  // These three ranges are mapped by offset, so the letters, digits and function keys in Key must
  // stay in unbroken order: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(int(Key::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(int(Key::Num0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<Key>(int(Key::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_BACKQUOTE: return Key::BackQuote;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    default: return Key::Unknown;
  }
}

// Reflects through the centre of the output: in 1280 by 720, (400, 200) becomes (880, 520).
Vec2 SdlInputBridge::Mirror(Vec2 pixel, Vec2Int output) {
  return {static_cast<float>(output.x) - pixel.x, static_cast<float>(output.y) - pixel.y};
}

Vec2Int SdlInputBridge::WindowToPixels(int x, int y) const {
  if (!m_Window) return {x, y};
  int w = 0, h = 0;
  SDL_GetWindowSize(m_Window, &w, &h);
  Vec2Int out = m_Renderer.OutputSize();
  if (w <= 0 || h <= 0) return {x, y};
  // Window units and pixels differ on high-density screens: with a 640-wide window and 1280 pixels
  // of output, x 100 becomes 200. Multiplying first keeps the integer division from losing the
  // ratio.
  return {x * out.x / w, y * out.y / h};
}

Vec2 SdlInputBridge::PixelsToCanvas(Vec2 pixel) const {
  Vec2Int output = m_Renderer.OutputSize();
  if (Canvas* canvas = m_Engine.FindObjectOfType<Canvas>()) return canvas->ScreenToCanvas(pixel, output);
  // No canvas yet: the reference area letterboxed into the output, as a canvas would do.
  float scale = std::min(output.x / 1920.0f, output.y / 1080.0f);
  if (scale <= 0) return pixel;
  // In 1280 by 960 the scale is 2/3 and the bars above and below are 120 each, so pixel y 120
  // gives canvas y 1080 and pixel y 840 gives 0. Canvas y counts upward.
  float left = (output.x - 1920 * scale) / 2, top = (output.y - 1080 * scale) / 2;
  return {(pixel.x - left) / scale, 1080 - (pixel.y - top) / scale};
}

Vec2 SdlInputBridge::CanvasAt(int windowX, int windowY) const {
  Vec2Int p = WindowToPixels(windowX, windowY);
  return PixelsToCanvas({static_cast<float>(p.x), static_cast<float>(p.y)});
}

// Returns true only for typed text, which then goes no further.
bool SdlInputBridge::HandleText(const SDL_Event& event) {
  auto* text = m_Engine.GetSystem<TextInput>();
  if (!text || !text->wantsTextInput()) return false;
  if (event.type == SDL_TEXTINPUT) {
    text->FeedText(event.text.text);
    return true;
  }
  // Backspace follows key repeat so that holding it deletes on, while a held Return submits once.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) text->FeedBackspace();
  if (event.type == SDL_KEYDOWN && !event.key.repeat &&
      (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER))
    text->FeedSubmit();
  return false;  // keys still reach the keyboard state, as on every platform
}

void SdlInputBridge::SyncTextInput() {
  auto* text = m_Engine.GetSystem<TextInput>();
  bool wanted = text && text->wantsTextInput();
  // SDL is called only when the wish changes, so this can run every frame. A missing TextInput
  // counts as not wanted.
  if (wanted == m_TextInputOn) return;
  m_TextInputOn = wanted;
  wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

void SdlInputBridge::Handle(const SDL_Event& event) {
  if (HandleText(event)) return;
  Input* in = input();
  if (!in) return;
  switch (event.type) {
    case SDL_KEYDOWN:
      // SDL repeats key-down events for a held key; passing them on would look like new presses.
      if (!event.key.repeat) in->PressKey(MapKey(event.key.keysym.sym));
      break;
    case SDL_KEYUP: in->ReleaseKey(MapKey(event.key.keysym.sym)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: HandleMouse(event); break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        in->ReleaseAll();  // keys released while away would otherwise stay held
        // With these cleared, a button or finger released after the focus returns finds no press
        // to end and is ignored.
        m_MouseDown = m_Pinching = m_WheelPinching = false;
        m_Fingers.clear();
      }
      break;
    default: break;
  }
}

void SdlInputBridge::HandleMouse(const SDL_Event& event) {
  // Handle has already checked that there is an input system, so the pointer is not null here or
  // in the wheel and finger handlers.
  Input& in = *input();
  int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
  int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
  Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
  if (which == SDL_TOUCH_MOUSEID) return;  // real fingers arrive as finger events
  // The button field is read only for button events, because SDL_Event is a union and a motion
  // event holds other data there.
  if (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT) return;
  Vec2Int pixel = WindowToPixels(x, y);
  Vec2 pos = PixelsToCanvas({float(pixel.x), float(pixel.y)});
  // Mirrored in pixels before the conversion, so the centre is that of the window and not of the
  // canvas.
  Vec2 mirrored = PixelsToCanvas(Mirror({float(pixel.x), float(pixel.y)}, m_Renderer.OutputSize()));
  if (event.type == SDL_MOUSEBUTTONDOWN && !m_MouseDown) {
    m_MouseDown = true;
    in.TouchDown(0, pos);
    // Ctrl is read at the press alone. Letting go of it during the drag keeps the second finger
    // down until the button is released, so each TouchDown gets its TouchUp.
    m_Pinching = (SDL_GetModState() & KMOD_CTRL) != 0;
    if (m_Pinching) in.TouchDown(kMirrorFinger, mirrored);
  } else if (event.type == SDL_MOUSEMOTION && m_MouseDown) {
    in.TouchMove(0, pos);
    if (m_Pinching) in.TouchMove(kMirrorFinger, mirrored);
  } else if (event.type == SDL_MOUSEBUTTONUP && m_MouseDown) {
    m_MouseDown = false;
    in.TouchUp(0, pos);
    if (m_Pinching) in.TouchUp(kMirrorFinger, mirrored);
    m_Pinching = false;
  }
}

// The two fingers lie on a level line, each half the spread from the centre, measured in pixels.
void SdlInputBridge::WheelFingers(Vec2 out[2]) const {
  float half = m_WheelSpread / 2;
  out[0] = PixelsToCanvas({m_WheelCenter.x - half, m_WheelCenter.y});
  out[1] = PixelsToCanvas({m_WheelCenter.x + half, m_WheelCenter.y});
}

void SdlInputBridge::HandleWheel(const SDL_MouseWheelEvent& wheel) {
  if (wheel.which == SDL_TOUCH_MOUSEID || m_MouseDown) return;  // a held button is a finger already
  Input& in = *input();
  int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  Vec2 fingers[2];
  // The first wheel event puts both fingers down at the starting spread, and the same event then
  // moves them, so its notches already count. The centre stays where the pointer was at that
  // moment until the pinch ends.
  if (!m_WheelPinching) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
    int x = wheel.mouseX, y = wheel.mouseY;
#else
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
#endif
    Vec2Int pixel = WindowToPixels(x, y);
    m_WheelCenter = {float(pixel.x), float(pixel.y)};
    m_WheelSpread = kWheelStartSpread;
    m_WheelPinching = true;
    WheelFingers(fingers);
    for (int i = 0; i < 2; ++i) in.TouchDown(kWheelFingers[i], fingers[i]);
  }
  // Updated even when the vertical movement is zero, so such an event also keeps the pinch alive.
  m_WheelLastMs = SDL_GetTicks();
  if (notches == 0) return;
  // The lower limit keeps the fingers from meeting or crossing however far the wheel is turned
  // down.
  m_WheelSpread = std::max(kWheelMinSpread, m_WheelSpread + notches * kWheelNotch);
  WheelFingers(fingers);
  for (int i = 0; i < 2; ++i) in.TouchMove(kWheelFingers[i], fingers[i]);
}

void SdlInputBridge::EndWheelPinchIfIdle(Uint32 nowMs) {
  // The unsigned difference stays right when the millisecond counter wraps. nowMs must come from
  // the same clock as SDL_GetTicks.
  if (!m_WheelPinching || nowMs - m_WheelLastMs < kWheelRestMs) return;
  m_WheelPinching = false;
  Input* in = input();
  if (!in) return;
  // Taken away rather than lifted: a wheel turned over a button must not click it.
  for (int finger : kWheelFingers) in->TouchCancel(finger);
}

void SdlInputBridge::HandleFinger(const SDL_TouchFingerEvent& finger) {
  Input& in = *input();
  Vec2Int out = m_Renderer.OutputSize();
  // SDL gives finger positions as fractions of the window, so 0.5 in a 1280-wide output is pixel
  // 640.
  Vec2 pos = PixelsToCanvas({finger.x * out.x, finger.y * out.y});
  if (finger.type == SDL_FINGERDOWN) {
    // SDL's finger ids can be any large number, so each new touch gets a small id of its own, kept
    // in the map until it is lifted.
    int id = m_NextFinger++;
    m_Fingers[finger.fingerId] = id;
    in.TouchDown(id, pos);
    return;
  }
  auto it = m_Fingers.find(finger.fingerId);
  // A finger with no recorded press, such as one held while the focus was lost, is ignored.
  if (it == m_Fingers.end()) return;
  if (finger.type == SDL_FINGERMOTION) {
    in.TouchMove(it->second, pos);
  } else {
    in.TouchUp(it->second, pos);
    m_Fingers.erase(it);
    // Numbering starts over only when no finger is left, so an id still in use is not handed out
    // twice.
    if (m_Fingers.empty()) m_NextFinger = kFirstRealFinger;
  }
}

}  // namespace engine
