#pragma once
// Shows short pop-up messages: listens for "Const_ShowMessageEvent" on the UIDispatcher while
// it exists and makes one pop-up from the template "uiitem/messageitem" per message.

#include <any>

#include "engine/content/object_template.h"
#include "foundation/base_mgr.h"
#include "ui/message.h"

namespace engine {
class GameObject;
}

namespace lumatoy {

class UIMgrHot : public BaseMgr<UIMgrHot> {
  LUMATOY_COMPONENT(UIMgrHot)

 public:
  static constexpr const char* kTipFolder = "uiitem/";
  static constexpr const char* kTipName = "messageitem";

  void Awake() override;
  void OnDestroy() override;

  /// The event handler: `info` must hold a Message (anything else is logged and ignored).
  void Const_ShowMessageEvent(std::any info);
  /// Makes the pop-up for `message`; nullptr (logged) when it cannot be made.
  engine::GameObject* ShowMessage(const Message& message);
  /// Moves the pop-ups among `parent`'s children back above everything else, keeping their order.
  static void RaiseMessages(engine::GameObject& parent);

  /// The pop-up template, loaded on first use.
  const engine::ObjectTemplate* m_TipPrefab = nullptr;

 private:
  bool m_Registered = false;
};

}  // namespace lumatoy
