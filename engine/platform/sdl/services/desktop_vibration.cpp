/*
 * Rumbles the attached game controllers. The SDL subsystem starts at the first Vibrate, and each
 * call brings the list of open controllers up to date before using it. The list owns its handles:
 * they are closed on unplugging or in the destructor.
 */
#include "engine/platform/sdl/services/desktop_vibration.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

DesktopVibration::~DesktopVibration() {
  for (SDL_GameController* c : m_Controllers) SDL_GameControllerClose(c);
  // Balances the one successful init, after the handles that depend on it are closed.
  if (m_Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopVibration::OpenControllers() {
  if (!m_Started) {
    // m_Started stays false on failure, so the next Vibrate tries again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    m_Started = true;
  }
  SDL_GameControllerUpdate();
  // Forget unplugged controllers, open newly plugged ones.
  std::erase_if(m_Controllers, [](SDL_GameController* c) {
    if (SDL_GameControllerGetAttached(c)) return false;
    SDL_GameControllerClose(c);
    return true;
  });
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // The index `i` can shift when devices come and go; the instance id stays with the device, so
    // it tells whether this one is already open.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    bool open =
        std::any_of(m_Controllers.begin(), m_Controllers.end(), [id](SDL_GameController* c) {
          return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
        });
    if (!open)
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) m_Controllers.push_back(c);
  }
}

void DesktopVibration::Vibrate(int milliseconds) {
  OpenControllers();
  // Clamping comes before the cast, since a negative value would turn into a huge unsigned one: -5
  // gives 0, and 60000 gives 10000.
  Uint32 duration = static_cast<Uint32>(std::clamp(milliseconds, 0, 10000));
  for (SDL_GameController* c : m_Controllers) SDL_GameControllerRumble(c, 0xFFFF, 0xFFFF, duration);
}

}  // namespace engine
