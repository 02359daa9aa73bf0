#pragma once
// One pop-up message. FlyTo makes its text rise while fading in and out; ShowUI removes the
// pop-up after a while. A pop-up without the Fly effect stays until something removes it.

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "ui/text_language.h"

namespace lumatoy {

class MessageItem : public engine::Component {
  LUMATOY_COMPONENT(MessageItem)

 public:
  /// Height of the first half of the rise, in canvas units. The rise was designed as 1.2 units
  /// of a camera that shows 10 units over the 1080-unit canvas height.
  static constexpr float kRiseStep = 1.2f * 108.0f;
  static constexpr float kHalfSeconds = 0.5f;
  static constexpr float kFlyShowTime = 1.1f;

  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;

  /// Fades `graphic` (and the pop-up's backing plate, if it has one) in while the pop-up rises,
  /// then out while it rises again (1 s), and removes the pop-up after 1.1 s.
  void FlyTo(engine::Graphic& graphic);
  /// Removes the pop-up `ShowTime` seconds (game time) from now.
  void ShowUI(float ShowTime);

  /// The pop-up's text.
  engine::Ref<TextLanguage> message;

 private:
  bool m_Counting = false;
  float m_Remaining = 0;
};

}  // namespace lumatoy
