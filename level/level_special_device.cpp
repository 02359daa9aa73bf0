// LevelSpecial's readings of the phone's media volume (57) and screen brightness (70).

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "level/level_special.h"

namespace lumatoy {

namespace {

/// Volume steps reached: the quarter of the maximum counts once per whole quarter of the
/// volume, up to four. A maximum below 4 has no quarter, so every volume is at the top.
int VolumeSteps(int volume, int maxVolume, int steps) {
  int quarter = maxVolume / steps;
  int reached = 0;
  while (reached < steps && quarter * (reached + 1) <= volume) ++reached;
  return reached;
}

}  // namespace

void LevelSpecial::WatchVolume() {
  const engine::Device* d = device();
  if (!d || !d->mediaVolumeReadable()) return;  // the objects keep the template's places
  int s = VolumeSteps(d->mediaVolume(), d->maxMediaVolume(), kVolumeSteps);
  if (engine::GameObject* sinking = Linked(0))
    sinking->transform().SetPosition(pos - engine::Vec3{0, s * kVolumeStepHeight, 0});
  if (engine::GameObject* rising = Linked(1))
    rising->transform().SetPosition(pos2 -
                                    engine::Vec3{0, (kVolumeSteps - s) * kVolumeStepHeight, 0});
}

void LevelSpecial::WatchBrightness() {
  const engine::Device* d = device();
  if (!d || !d->screenBrightnessReadable()) return;  // the template's visibility stays
  Show(0, d->screenBrightness() < kDarkBrightness);
}

}  // namespace lumatoy
