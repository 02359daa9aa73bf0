#pragma once
// Keyboard text for input fields. The window runner feeds what the platform's text input
// delivers (UTF-8 text, backspace, enter); the focused field receives it at the start of the
// next frame. `wantsTextInput()` tells the runner when to switch the platform's text input on.

#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"

namespace engine {

class InputField;

class TextInput : public EngineSystem {
 public:
  void FeedText(const std::string& utf8) { m_Queue.push_back({Kind::Text, utf8}); }
  void FeedBackspace() { m_Queue.push_back({Kind::Backspace, {}}); }
  void FeedSubmit() { m_Queue.push_back({Kind::Submit, {}}); }

  void Focus(InputField* field);
  /// Ends editing of the focused field (its onEndEdit runs).
  void Unfocus();
  InputField* focused() const { return m_Focused.Get(); }
  bool wantsTextInput() const { return m_Focused.Get() != nullptr; }

  void BeginFrame(Engine& engine) override;

 private:
  enum class Kind { Text, Backspace, Submit };
  struct Event {
    Kind kind;
    std::string text;
  };
  std::vector<Event> m_Queue;
  Ref<InputField> m_Focused;
};

}  // namespace engine
