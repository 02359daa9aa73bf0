#pragma once
// The desktop's stand-in for handling a phone: hot keys and an on-screen panel (F1) that set
// what DesktopDevice reports. The panel is drawn over the game in window pixels and takes the
// clicks that land on it.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class DesktopAdNetwork;
class DesktopDevice;
class Renderer;

struct DeviceHotKey {
  const char* keys;
  const char* action;
};

class DevicePanel {
 public:
  /// `ads` (may be null) adds the rows that set how the test advertisements load.
  explicit DevicePanel(DesktopDevice& device, DesktopAdNetwork* ads = nullptr) : m_Device(device), m_Ads(ads) {}

  bool visible() const { return m_Visible; }
  void Toggle() { m_Visible = !m_Visible; }
  /// Applies a device hot key; false when the key is not one (it then goes to the game).
  bool HandleKey(SDL_Keycode key, Uint16 mod, bool repeat);
  /// A click at window pixels; true when it landed on the open panel (the game never sees it).
  bool HandleClick(Vec2Int pixel);
  /// Dims the picture for the brightness, then draws the panel when open. `font` may be "".
  void Draw(Renderer& renderer, const std::string& font);

  /// Every hot key with what it does, as the panel and docs/desktop-device.md list them.
  static const std::vector<DeviceHotKey>& HotKeys();

  static constexpr int64_t kHourSeconds = 3600;
  static constexpr int64_t kDaySeconds = 24 * kHourSeconds;

 private:
  struct Row {
    std::string label, value;
    std::function<void()> minus;
    std::function<void()> plus;
    const char* plusLabel = "+";  ///< rows with one button name its action
  };
  /// Ctrl+F8 / F9 / F10 (with Shift: by days) set the phone's clock.
  bool HandleClockKey(SDL_Keycode key, Uint16 mod);
  std::vector<Row> Rows() const;
  Rect RowButton(size_t row, bool plus, bool wide) const;

  DesktopDevice& m_Device;
  DesktopAdNetwork* m_Ads = nullptr;
  bool m_Visible = false;
};

}  // namespace engine
