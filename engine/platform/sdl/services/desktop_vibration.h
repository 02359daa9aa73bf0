#pragma once
// Vibration on the desktop: every connected game controller rumbles for the time asked;
// without a controller nothing happens.

#include <SDL.h>

#include <vector>

#include "engine/platform/vibration.h"

namespace engine {

class DesktopVibration : public Vibration {
 public:
  ~DesktopVibration() override;
  void Vibrate(int milliseconds) override;

 private:
  void OpenControllers();
  bool m_Started = false;
  std::vector<SDL_GameController*> m_Controllers;
};

}  // namespace engine
