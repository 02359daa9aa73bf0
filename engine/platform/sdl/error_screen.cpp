/*
 * Shows a fatal message, either as a full-window screen or as a system message box. Draw loads the
 * font on first use, wraps the message to the window width using the renderer's own text measure,
 * and stacks heading, message and hint from top to bottom. If the font cannot be loaded, the
 * background and the red band are still drawn, without text.
 */
#include "engine/platform/sdl/error_screen.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

constexpr const char* kFontName = "__error_screen";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kHeading = "Lumatoy cannot start";
constexpr const char* kHint = "Reinstall the game, or close this window and try again.";

// Wrap takes a plain function pointer, which cannot capture, so what Measure needs travels through
// the void pointer.
struct MeasureContext {
  Renderer* renderer;
  const std::string* font;
  int size;
};

float Measure(const std::string& line, void* context) {
  auto* c = static_cast<MeasureContext*>(context);
  return c->renderer->fonts().MeasureWidth(*c->font, c->size, line);
}

/// Bytes of the UTF-8 character starting at `text[i]`.
size_t CharLength(const std::string& text, size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  // The lead byte tells the length: 0xE4 gives 3. The result is then cut to the bytes left, so a
  // character broken off at the end of the text does not run past it.
  size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, text.size() - i);
}

}  // namespace

std::vector<std::string> ErrorScreen::Wrap(const std::string& text, float width,
                                           float (*measure)(const std::string&, void*),
                                           void* context) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size();) {
    size_t n = CharLength(text, i);
    std::string next = line + text.substr(i, n);
    // A character is put on an empty line without measuring. If one wider than the whole width
    // were refused there, the loop would never move on.
    if (!line.empty() && measure(next, context) > width) {
      size_t space = line.rfind(' ');
      // With room for five characters, "one two" overflows at the w: "one" is pushed, "t" starts
      // the next line and the w is tried again. A space at index 0 does not count, since breaking
      // there would push an empty line.
      if (space != std::string::npos && space > 0) {
        lines.push_back(line.substr(0, space));
        line = line.substr(space + 1);
      } else {
        lines.push_back(line);
        line.clear();
      }
      // The index has not moved, so the same character is measured against the shortened line.
      continue;
    }
    line = std::move(next);
    i += n;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool ErrorScreen::EnsureFont(Renderer& renderer) {
  if (!m_FontTried) {
    // Set before the attempt, so a missing font costs one read and one warning and not one per
    // frame.
    m_FontTried = true;
    FileResult<Bytes> file = FileSystem::ReadBytes(kSystemFont);
    if (file.ok() && renderer.fonts().RegisterFont(kFontName, std::move(file.value)))
      m_Font = kFontName;
    else
      Log::Warning(std::string("error screen: no font at ") + kSystemFont);
  }
  return !m_Font.empty();
}

void ErrorScreen::Draw(Renderer& renderer) {
  const Affine2D saved = renderer.view();
  const Vec2Int size = renderer.OutputSize();
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  renderer.SetView({1, 0, 0, -1, 0, h});  // window pixels, y downward
  renderer.Clear({0.10f, 0.05f, 0.06f, 1});
  // Heights count up from the bottom here, so h - 8 to h is the top 8 pixels.
  const Vec2 band[4] = {{0, h - 8}, {0, h}, {w, h}, {w, h - 8}};
  renderer.FillQuad(band, {0.85f, 0.25f, 0.22f, 1});
  if (EnsureFont(renderer)) {
    const float margin = w * 0.08f;
    // Sizes follow the window with a lower limit: at 720 pixels high the heading is 51 and the
    // body 24.
    const int headingSize = std::max(18, static_cast<int>(h / 14));
    const int bodySize = std::max(14, static_cast<int>(h / 30));
    float y = h * 0.22f;
    auto line = [&](const std::string& text, int textSize, Color color) {
      renderer.DrawTextLine(m_Font, textSize, text, {1, 0, 0, 1, margin, h - y}, color);
      y += renderer.fonts().LineHeight(m_Font, textSize) * 1.15f;
    };
    line(kHeading, headingSize, {1, 0.85f, 0.8f, 1});
    y += bodySize;
    MeasureContext context{&renderer, &m_Font, bodySize};
    for (const std::string& text : Wrap(m_Message, w - 2 * margin, Measure, &context))
      line(text, bodySize, {1, 1, 1, 1});
    y += bodySize;
    line(kHint, bodySize, {0.75f, 0.75f, 0.8f, 1});
  }
  renderer.SetView(saved);
}

// SDL returns 0 on success. The null parent lets the box appear when there is no window.
bool ShowErrorMessageBox(const std::string& message) {
  const std::string text = message + "\n\n" + kHint;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kHeading, text.c_str(), nullptr) == 0)
    return true;
  Log::Warning(std::string("no message box could be shown: ") + SDL_GetError());
  return false;
}

}  // namespace engine
