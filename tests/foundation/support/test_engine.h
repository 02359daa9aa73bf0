#pragma once
// A current engine with a memory-only Prefs, a scripted device and content/data folders in a
// fresh temporary directory, for the foundation tests.

#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scripted_device.h"
#include "support/headless_game.h"

namespace lumatoy::test {

class TestEngine : public HeadlessGame {
 public:
  TestEngine() : HeadlessGame("foundation") { WithMemoryPrefs().WithScriptedDevice().WithPaths(); }
};

}  // namespace lumatoy::test
