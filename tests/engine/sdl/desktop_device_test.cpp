/*
 * Drives the simulated phone the way a user at the desk does, through the device panel's hot keys
 * and clicks, and reads the result back from the device. The fixture builds an engine, a device
 * that keeps its data in a temporary folder, and a panel over that device. Frames are advanced by
 * hand where time matters. Further tests cover the test-advertisement rows, the hot-key document
 * and the id that lasts across runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/calendar.h"
#include "engine/platform/sdl/desktop_device.h"
#include "engine/platform/sdl/device_panel.h"
#include "engine/platform/sdl/services/desktop_ad_network.h"

using namespace engine;

namespace {

std::string TempDir() {
  auto dir = std::filesystem::temp_directory_path() /
             ("lumatoy-device-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

class DesktopDeviceTest : public ::testing::Test {
 protected:
  DesktopDeviceTest() : dir(TempDir()), device(engine.AddSystem<DesktopDevice>(dir)), panel(device) {
    Log::SetConsole(false);
  }
  ~DesktopDeviceTest() override { std::filesystem::remove_all(dir); }
  // Also expects the panel to take the key. Keys that must pass through to the game call HandleKey
  // directly instead.
  void Press(SDL_Keycode key, Uint16 mod = 0, bool repeat = false) {
    EXPECT_TRUE(panel.HandleKey(key, mod, repeat)) << SDL_GetKeyName(key);
  }

  // The order of these members matters, since they are built from top to bottom: the device needs
  // dir and the engine, and the panel needs the device.
  std::string dir;
  Engine engine;
  DesktopDevice& device;
  DevicePanel panel;
};

TEST_F(DesktopDeviceTest, HotKeysTurnThePhoneAndGravityFollows) {
  // Gravity is in units of g along the phone's own axes. Portrait comes last, so it has to be
  // reached by turning back from another position.
  const struct {
    SDL_Keycode key;
    DeviceOrientation orientation;
    Vec3 gravity;
  } cases[] = {
      {SDLK_F3, DeviceOrientation::LandscapeRight, {1, 0, 0}},
      {SDLK_F2, DeviceOrientation::LandscapeLeft, {-1, 0, 0}},
      {SDLK_F4, DeviceOrientation::FaceUp, {0, 0, -1}},
      {SDLK_F5, DeviceOrientation::FaceDown, {0, 0, 1}},
      {SDLK_F6, DeviceOrientation::Portrait, {0, -1, 0}},
  };
  for (const auto& c : cases) {
    Press(c.key);
    EXPECT_EQ(device.orientation(), c.orientation);
    EXPECT_EQ(device.acceleration(), c.gravity);
  }
  EXPECT_FALSE(panel.HandleKey(SDLK_a, 0, false));  // game keys pass through
  EXPECT_FALSE(panel.HandleKey(SDLK_LEFT, 0, false));
}

TEST_F(DesktopDeviceTest, AShakeGoesAbove2gAlongXInEveryPositionThenStops) {
  // The resting x differs by position. In LandscapeLeft it is -1, so the shake has to add more
  // than 3 there to get above 2.
  for (SDL_Keycode turn : {SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6}) {
    Press(turn);
    Press(SDLK_F7);
    float highest = -10;
    // Sixty frames of 1/60 s give a shake one second to end. The cap keeps the test from hanging,
    // and the check after the loop reports a shake that is still going.
    for (int i = 0; i < 60 && device.shaking(); ++i) {
      engine.Frame(1.0f / 60);
      highest = std::max(highest, device.acceleration().x);
    }
    EXPECT_GT(highest, 2.0f) << SDL_GetKeyName(turn);
    EXPECT_FALSE(device.shaking());
    EXPECT_LE(std::abs(device.acceleration().x), 1.0f);  // back at rest
  }
}

TEST_F(DesktopDeviceTest, VolumeAndBrightnessStepToBothEnds) {
  // Forty steps are far more than the range of 0 to 15 holds, so this also checks that the volume
  // stops at 0.
  for (int i = 0; i < 40; ++i) Press(SDLK_F9, 0, i > 0);  // held: repeats count
  EXPECT_EQ(device.mediaVolume(), 0);
  Press(SDLK_F10);
  // One press up from the bottom gives 1, which shows that the surplus presses were not stored as
  // a negative volume.
  EXPECT_EQ(device.mediaVolume(), 1);
  for (int i = 0; i < 40; ++i) Press(SDLK_F10);
  EXPECT_EQ(device.mediaVolume(), 15);

  EXPECT_EQ(device.screenBrightness(), 255);
  EXPECT_FLOAT_EQ(device.DimAlpha(), 0);
  Press(SDLK_F9, KMOD_LSHIFT);
  // One step is 16: 255 - 16 = 239. Twenty more would take off 320, so the value has to stop at 0.
  EXPECT_EQ(device.screenBrightness(), 239);
  for (int i = 0; i < 20; ++i) Press(SDLK_F9, KMOD_LSHIFT);
  EXPECT_EQ(device.screenBrightness(), 0);
  EXPECT_GT(device.DimAlpha(), 0.5f);
  for (int i = 0; i < 20; ++i) Press(SDLK_F10, KMOD_RSHIFT);
  EXPECT_EQ(device.screenBrightness(), 255);
  EXPECT_EQ(device.mediaVolume(), 15);  // brightness keys left the volume alone
}

TEST_F(DesktopDeviceTest, NetworkSwitchOverridesTheMachine) {
  Press(SDLK_F8);
  EXPECT_EQ(device.internetReachability(), NetworkReachability::NotReachable);
  Press(SDLK_F8);
  // Switching the network back on does not promise a connection: the device then reports what the
  // machine really has.
  EXPECT_EQ(device.internetReachability(), device.machineOnline()
                                               ? NetworkReachability::ViaLocalAreaNetwork
                                               : NetworkReachability::NotReachable);
  // Press expects the repeat to be taken by the panel all the same, so it does not reach the game.
  Press(SDLK_F8, 0, true);  // a held key does not flip it back and forth
  EXPECT_FALSE(device.networkSwitchedOff());
}

TEST_F(DesktopDeviceTest, CtrlKeysSetThePhonesClockAndCtrlF8PutsItBack) {
  // How far the phone's clock is from the machine's, in seconds. The two are read one after the
  // other, so the checks allow 2 seconds of difference.
  auto shift = [&] { return Calendar::ToUnix(device.localNow()) - Calendar::ToUnix(SystemDeviceFacts::LocalNow()); };
  const struct {
    SDL_Keycode key;
    Uint16 mod;
    // Each shift is the expected total after that step, not the step itself: +1 hour gives 3600,
    // +1 day 90000, -1 hour 86400, -1 day 0, -1 hour -3600, and the reset 0. Left and right
    // modifier keys are mixed because both have to work.
    int64_t shift;
  } steps[] = {{SDLK_F10, KMOD_LCTRL, 3600},
               {SDLK_F10, KMOD_RCTRL | KMOD_LSHIFT, 3600 + 86400},
               {SDLK_F9, KMOD_LCTRL, 86400},
               {SDLK_F9, KMOD_LCTRL | KMOD_LSHIFT, 0},
               {SDLK_F9, KMOD_LCTRL, -3600},
               {SDLK_F8, KMOD_LCTRL, 0}};
  for (const auto& s : steps) {
    Press(s.key, s.mod);
    EXPECT_NEAR(static_cast<double>(shift()), static_cast<double>(s.shift), 2) << SDL_GetKeyName(s.key);
    // The Unix time must move together with the local time, or the game would see two clocks that
    // disagree.
    EXPECT_NEAR(static_cast<double>(device.unixTimeSeconds() - SystemDeviceFacts::UnixTimeSeconds()),
                static_cast<double>(s.shift), 2);
  }
  // The clock keys leave the volume, the brightness and the network alone.
  EXPECT_EQ(device.mediaVolume(), 10);
  EXPECT_EQ(device.screenBrightness(), 255);
  EXPECT_FALSE(device.networkSwitchedOff());
}

TEST_F(DesktopDeviceTest, PanelTakesClicksOnlyWhileOpen) {
  // The same point is on the panel once it is open, so a closed panel must not hold on to its
  // area.
  EXPECT_FALSE(panel.HandleClick({100, 60}));
  Press(SDLK_F1);
  ASSERT_TRUE(panel.visible());
  EXPECT_TRUE(panel.HandleClick({100, 60}));    // on the panel: the game never sees it
  EXPECT_FALSE(panel.HandleClick({1200, 700}));  // beside it: the game's
  int volume = device.mediaVolume();
  // The click positions here follow the panel's layout and have to be changed along with its rows
  // and buttons.
  EXPECT_TRUE(panel.HandleClick({691, 121}));  // the volume row's + button
  EXPECT_EQ(device.mediaVolume(), volume + 1);
  // Two clicks down from volume + 1 end at volume - 1, one below where the test began.
  EXPECT_TRUE(panel.HandleClick({659, 121}));  // and its - button
  EXPECT_TRUE(panel.HandleClick({659, 121}));
  EXPECT_EQ(device.mediaVolume(), volume - 1);
  EXPECT_TRUE(panel.HandleClick({680, 181}));  // the network row's on/off button
  EXPECT_TRUE(device.networkSwitchedOff());
  Press(SDLK_F1);
  EXPECT_FALSE(panel.visible());
}

TEST_F(DesktopDeviceTest, TestAdRowsSetHowAdvertisementsLoadAndKeepIt) {
  const std::string file = dir + "/desktop-ads.json";
  auto& ads = engine.AddSystem<DesktopAdNetwork>(engine, file);
  // The fixture's panel was built without an advertisement network, so these rows need a panel of
  // their own.
  DevicePanel withAds(device, &ads);
  withAds.Toggle();
  EXPECT_TRUE(withAds.HandleClick({680, 241}));  // "Test ads load": next
  EXPECT_EQ(ads.settings().outcome, DesktopAdSettings::Outcome::Fail);
  EXPECT_TRUE(withAds.HandleClick({691, 271}));  // "Ad load delay": +
  EXPECT_FLOAT_EQ(ads.settings().loadDelaySeconds, 2.0f);
  // Reads the file afresh instead of asking ads, which proves that the clicks were saved at once
  // and not only held in memory.
  EXPECT_EQ(DesktopAdSettings::Load(file).Describe(), "fail after 2 s") << "kept for the next run";
}

TEST(DevicePanelKeys, EveryHotKeyIsListedInTheDesktopDeviceDocument) {
  std::ifstream file(std::string(LUMATOY_SOURCE_DIR) + "/docs/desktop-device.md");
  ASSERT_TRUE(file) << "docs/desktop-device.md";
  std::stringstream text;
  text << file.rdbuf();
  // Looks for the keys as a whole table cell, so the document must spell them exactly as the panel
  // does, with one space on each side.
  for (const DeviceHotKey& key : DevicePanel::HotKeys())
    EXPECT_NE(text.str().find(std::string("| ") + key.keys + " |"), std::string::npos) << key.keys;
}

TEST_F(DesktopDeviceTest, UniqueIdSurvivesARestart) {
  std::string id = device.deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // A second engine with a device on the same folder plays the part of the next run. An equal id
  // can then only come from what is kept outside the first device.
  Engine other;
  EXPECT_EQ(other.AddSystem<DesktopDevice>(dir).deviceUniqueIdentifier(), id);
}

}  // namespace
