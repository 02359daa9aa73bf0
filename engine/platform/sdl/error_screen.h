#pragma once
// What the player sees when the game cannot go on (engine/platform/fatal_error.h): a plain
// screen in the window saying so and naming the fault, drawn with the system font so it shows
// even when the game's own content is what broke; and a system message box for when there is
// no window to draw in.

#include <string>
#include <vector>

namespace engine {

class Renderer;

class ErrorScreen {
 public:
  explicit ErrorScreen(std::string message) : m_Message(std::move(message)) {}
  /// Draws the screen over the whole output (in window pixels).
  void Draw(Renderer& renderer);

  /// The lines of `text` broken at spaces (and anywhere in words too long) to fit `width`.
  static std::vector<std::string> Wrap(const std::string& text, float width,
                                       float (*measure)(const std::string&, void*), void* context);

 private:
  bool EnsureFont(Renderer& renderer);

  std::string m_Message;
  std::string m_Font;
  bool m_FontTried = false;
};

/// Shows a modal system message box (blocks until closed); false when none can be shown.
bool ShowErrorMessageBox(const std::string& message);

}  // namespace engine
