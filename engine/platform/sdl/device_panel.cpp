/*
 * Turns key presses and clicks into calls on the desktop device, and draws the state that results.
 * Rows is the shared table behind both clicking and drawing: each row carries its text and the
 * actions of its buttons, and RowButton gives the rectangle for both, so what is drawn is what can
 * be hit. Nothing about the phone is stored here; values are read from the device again on each
 * call. Hot keys work whether the panel is open or closed, clicks only while it is open.
 */
#include "engine/platform/sdl/device_panel.h"

#include <array>
#include <cstdio>

#include "engine/platform/sdl/desktop_device.h"
#include "engine/platform/sdl/services/desktop_ad_network.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr float kLeft = 16, kTop = 16, kWidth = 700, kRowHeight = 30, kTextSize = 17;
/// The hot-key lines are closer than the rows with buttons, so the panel fits a 720-pixel window.
constexpr float kKeyLineHeight = 22;
constexpr float kButton = 26;

// The order in which the Orientation row steps. PortraitUpsideDown is not among them, so Turn
// treats it as the first entry.
constexpr std::array<DeviceOrientation, 5> kTurns = {
    DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight,
    DeviceOrientation::FaceUp, DeviceOrientation::FaceDown, DeviceOrientation::Portrait};

void Turn(DesktopDevice& d, int step) {
  size_t at = 0;
  for (size_t i = 0; i < kTurns.size(); ++i)
    if (kTurns[i] == d.orientation()) at = i;
  // The added size keeps a step back from the first entry in range: (0 + 5 - 1) % 5 is 4, the last
  // one. Without it the unsigned sum would wrap to a huge number.
  d.SetOrientation(kTurns[(at + kTurns.size() + step) % kTurns.size()]);
}

// The two extra rows are the title and spare room at the bottom. With 8 rows and 15 key lines this
// is 300 + 330 + 8 = 638 pixels, which with the top offset of 16 ends at 654.
float PanelHeight(size_t rows, size_t keyLines) {
  return kRowHeight * static_cast<float>(2 + rows) + kKeyLineHeight * static_cast<float>(keyLines) + 8;
}

std::string ClockText(const DesktopDevice& d) {
  LocalDateTime t = d.localNow();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  std::string out = text;
  // The sign is written apart and the hours are taken from the positive amount, so a day forward
  // reads (+24 h) and an hour back (-1 h). No shift adds nothing.
  if (int64_t shift = d.clockShift(); shift != 0)
    out += " (" + std::string(shift > 0 ? "+" : "-") + std::to_string((shift > 0 ? shift : -shift) / 3600) + " h)";
  return out;
}

std::string NetworkText(const DesktopDevice& d) {
  if (d.networkSwitchedOff()) return "switched off";
  return d.machineOnline() ? "online" : "offline (this machine has no network)";
}

}  // namespace

const std::vector<DeviceHotKey>& DevicePanel::HotKeys() {
  // Text for display only: a key changed here must also be changed where it is handled. F11, F12
  // and the mouse gestures are listed but not handled by this class.
  static const std::vector<DeviceHotKey> keys = {
      {"F1", "open or close this panel"},
      {"F2 / F3", "landscape left / landscape right"},
      {"F4 / F5", "lay the phone face up / face down"},
      {"F6", "hold the phone upright (portrait)"},
      {"F7", "shake the phone (a burst above 2 g)"},
      {"F8", "switch the network off or back on"},
      {"F9 / F10", "media volume down / up (0 to 15)"},
      {"Shift+F9 / Shift+F10", "screen brightness down / up (0 to 255)"},
      {"Ctrl+F9 / Ctrl+F10", "phone clock back / on one hour"},
      {"Ctrl+Shift+F9 / F10", "phone clock back / on one day"},
      {"Ctrl+F8", "phone clock back to this machine's time"},
      {"Mouse wheel", "pinch about the pointer: wheel up spreads, down closes"},
      {"Ctrl + drag", "pinch: a second finger mirrored about the window centre"},
      {"F11", "full screen on or off"},
      {"F12", "screenshot into the data folder"},
  };
  return keys;
}

bool DevicePanel::HandleClockKey(SDL_Keycode key, Uint16 mod) {
  int64_t step = (mod & KMOD_SHIFT) != 0 ? kDaySeconds : kHourSeconds;
  switch (key) {
    case SDLK_F8: m_Device.ResetClock(); return true;
    case SDLK_F9: m_Device.ShiftClock(-step); return true;
    case SDLK_F10: m_Device.ShiftClock(step); return true;
    default: return false;
  }
}

bool DevicePanel::HandleKey(SDL_Keycode key, Uint16 mod, bool repeat) {
  // Ctrl is looked at first because F8 to F10 mean something else without it. Ctrl with another
  // key falls through, so Ctrl+F2 still turns the phone.
  if ((mod & KMOD_CTRL) != 0 && HandleClockKey(key, mod)) return true;
  bool shift = (mod & KMOD_SHIFT) != 0;
  // Volume and brightness follow a held key; the rest act once per press.
  switch (key) {
    case SDLK_F9: shift ? m_Device.StepScreenBrightness(-1) : m_Device.StepMediaVolume(-1); return true;
    case SDLK_F10: shift ? m_Device.StepScreenBrightness(1) : m_Device.StepMediaVolume(1); return true;
    default: break;
  }
  // Repeats of the once-per-press keys are claimed without acting, so holding F8 does not flip the
  // network back and forth and the game does not see the repeats either.
  if (repeat) {
    return key == SDLK_F1 || (key >= SDLK_F2 && key <= SDLK_F8);
  }
  switch (key) {
    case SDLK_F1: Toggle(); return true;
    case SDLK_F2: m_Device.SetOrientation(DeviceOrientation::LandscapeLeft); return true;
    case SDLK_F3: m_Device.SetOrientation(DeviceOrientation::LandscapeRight); return true;
    case SDLK_F4: m_Device.SetOrientation(DeviceOrientation::FaceUp); return true;
    case SDLK_F5: m_Device.SetOrientation(DeviceOrientation::FaceDown); return true;
    case SDLK_F6: m_Device.SetOrientation(DeviceOrientation::Portrait); return true;
    case SDLK_F7: m_Device.Shake(); return true;
    case SDLK_F8: m_Device.SetNetworkSwitchedOff(!m_Device.networkSwitchedOff()); return true;
    default: return false;
  }
}

// Built anew on each call so the texts are current. The actions refer to the device and the ad
// network directly, so a row must not outlive them.
std::vector<DevicePanel::Row> DevicePanel::Rows() const {
  DesktopDevice& d = m_Device;
  std::vector<Row> rows = {
      {"Orientation", DeviceOrientationName(d.orientation()), [&d] { Turn(d, -1); }, [&d] { Turn(d, 1); }},
      {"Shake", d.shaking() ? "shaking" : "still", nullptr, [&d] { d.Shake(); }, "shake"},
      {"Media volume", std::to_string(d.mediaVolume()) + " / " + std::to_string(d.maxMediaVolume()),
       [&d] { d.StepMediaVolume(-1); }, [&d] { d.StepMediaVolume(1); }},
      {"Brightness", std::to_string(d.screenBrightness()) + " / 255", [&d] { d.StepScreenBrightness(-1); },
       [&d] { d.StepScreenBrightness(1); }},
      {"Network", NetworkText(d), nullptr, [&d] { d.SetNetworkSwitchedOff(!d.networkSwitchedOff()); }, "on/off"},
      {"Clock", ClockText(d), [&d] { d.ShiftClock(-kHourSeconds); }, [&d] { d.ShiftClock(kHourSeconds); }},
  };
  if (DesktopAdNetwork* ads = m_Ads) {
    rows.push_back({"Test ads load", ads->settings().Describe(), nullptr, [ads] { ads->CycleOutcome(); }, "next"});
    rows.push_back({"Ad load delay", "", [ads] { ads->StepLoadDelay(-0.5f); }, [ads] { ads->StepLoadDelay(0.5f); }});
    // Formatted by hand for one decimal, such as 1.5 s, where std::to_string would give six.
    char delay[32];
    std::snprintf(delay, sizeof delay, "%.1f s", ads->settings().loadDelaySeconds);
    rows.back().value = delay;
  }
  return rows;
}

// For row 0 the plus button is at x 678 and the minus at 646, both at y 48, with 6 pixels between
// them. A wide button is 67.6 across and starts at 636.4, over the minus button's place, so it
// suits only rows that have no minus.
Rect DevicePanel::RowButton(size_t row, bool plus, bool wide) const {
  float y = kTop + kRowHeight * (1 + row) + (kRowHeight - kButton) / 2;
  float width = wide ? kButton * 2.6f : kButton;
  float x = plus ? kLeft + kWidth - 12 - width : kLeft + kWidth - 18 - kButton * 2;
  return {x, y, width, kButton};  // window pixels, y downward
}

bool DevicePanel::HandleClick(Vec2Int pixel) {
  if (!m_Visible) return false;
  Vec2 p{static_cast<float>(pixel.x), static_cast<float>(pixel.y)};
  std::vector<Row> rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Must be the same choice as in Draw, or the drawn button and its hit area would differ.
    bool wide = !rows[i].minus;
    if (rows[i].minus && RowButton(i, false, false).Contains(p)) rows[i].minus();
    if (rows[i].plus && RowButton(i, true, wide).Contains(p)) rows[i].plus();
  }
  // A click between the buttons or on the key list is taken too, so it does not reach the game
  // behind the panel.
  float height = PanelHeight(rows.size(), HotKeys().size());
  return Rect{kLeft, kTop, kWidth, height}.Contains(p);
}

void DevicePanel::Draw(Renderer& renderer, const std::string& font) {
  Affine2D saved = renderer.view();
  Vec2Int size = renderer.OutputSize();
  float h = static_cast<float>(size.y);
  renderer.SetView({1, 0, 0, -1, 0, h});  // window pixels, y downward
  // Callers give r with y downward; the corners are passed measured up from the bottom edge, and
  // the view turns them over again. A box at y 16 is passed as h - 16 and lands 16 pixels below
  // the top.
  auto box = [&](Rect r, Color c) {
    const Vec2 q[4] = {{r.x, h - r.y - r.height}, {r.x, h - r.y}, {r.x + r.width, h - r.y},
                       {r.x + r.width, h - r.y - r.height}};
    renderer.FillQuad(q, c);
  };
  auto text = [&](float x, float y, const std::string& line, Color c) {
    // Without a font the boxes are still drawn and the buttons still work.
    if (!font.empty()) renderer.DrawTextLine(font, static_cast<int>(kTextSize), line,
                                             {1, 0, 0, 1, x, h - y}, c);
  };
  // Drawn before the panel, so the panel stays readable at brightness 0, and drawn even when the
  // panel is closed.
  if (float dim = m_Device.DimAlpha(); dim > 0)
    box({0, 0, static_cast<float>(size.x), h}, {0, 0, 0, dim});
  if (m_Visible) {
    std::vector<Row> rows = Rows();
    const auto& keys = HotKeys();
    float height = PanelHeight(rows.size(), keys.size());
    box({kLeft, kTop, kWidth, height}, {0.05f, 0.07f, 0.1f, 0.88f});
    const Color white{1, 1, 1, 1}, soft{0.75f, 0.8f, 0.9f, 1}, accent{1, 0.8f, 0.3f, 1};
    text(kLeft + 12, kTop + 6, "Device panel (what the phone reports)", accent);
    for (size_t i = 0; i < rows.size(); ++i) {
      float y = kTop + kRowHeight * (1 + i) + 6;
      text(kLeft + 12, y, rows[i].label, soft);
      text(kLeft + 170, y, rows[i].value, white);
      for (bool plus : {false, true}) {
        if (!(plus ? rows[i].plus : rows[i].minus)) continue;
        Rect b = RowButton(i, plus, !rows[i].minus);
        box(b, {0.25f, 0.3f, 0.4f, 1});
        text(b.x + 8, b.y + 2, plus ? rows[i].plusLabel : "-", white);
      }
    }
    // Starts below the title and the rows: with 6 rows at 16 + 210 + 10 = 236.
    float y = kTop + kRowHeight * (1 + rows.size()) + 10;
    for (const DeviceHotKey& k : keys) {
      text(kLeft + 12, y, k.keys, accent);
      text(kLeft + 200, y, k.action, soft);
      y += kKeyLineHeight;
    }
  }
  // The caller's view is put back, as later drawing would otherwise use window pixels.
  renderer.SetView(saved);
}

}  // namespace engine
