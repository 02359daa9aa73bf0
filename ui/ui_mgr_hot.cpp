/*
 * Shows pop-up messages over the panels. A message arrives as an event through UIDispatcher,
 * Const_ShowMessageEvent unpacks it, and ShowMessage builds an object from the pop-up template
 * under UIMgr's `panels`. UIMgr must therefore exist and have that parent set before a message is
 * shown.
 */
#include "ui/ui_mgr_hot.h"

#include <exception>
#include <vector>

#include "engine/content/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/ui_dispatcher.h"
#include "startup/asset_mgr.h"
#include "ui/message_item.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

void UIMgrHot::Awake() {
  UIDispatcher::Instance().AddEventListener(UIDispatcher::Const_ShowMessageEvent,
                                            Delegate<std::any>(this, &UIMgrHot::Const_ShowMessageEvent));
  m_Registered = true;
}

void UIMgrHot::OnDestroy() {
  if (!m_Registered) return;
  // The delegate is built anew from the same object and method as in Awake, which is what
  // identifies the listener to remove.
  UIDispatcher::Instance().RemoveEventListener(UIDispatcher::Const_ShowMessageEvent,
                                               Delegate<std::any>(this, &UIMgrHot::Const_ShowMessageEvent));
  m_Registered = false;
}

void UIMgrHot::Const_ShowMessageEvent(std::any info) {
  // The pointer form of any_cast gives nullptr for a wrong type or an empty value instead of
  // throwing.
  const Message* message = std::any_cast<Message>(&info);
  if (!message) {
    engine::Log::Error(std::string("UIMgrHot: a pop-up message must carry a Message, not ") +
                       (info.has_value() ? info.type().name() : "nothing"));
    return;
  }
  ShowMessage(*message);
}

engine::GameObject* UIMgrHot::ShowMessage(const Message& message) {
  // The template is kept after the first successful load; while it is missing, the next message
  // tries again.
  if (!m_TipPrefab) m_TipPrefab = AssetMgr::Instance()->LoadTemplate(kTipFolder, kTipName);
  engine::GameObject* parent = UIMgr::Instance()->panels.Get();
  if (!m_TipPrefab || !parent) {
    engine::Log::Error(std::string("UIMgrHot: cannot show the message ") + std::to_string(message.MessageText) +
                       (m_TipPrefab ? ": no parent object for panels is set" : ": the pop-up template is missing"));
    return nullptr;
  }
  engine::GameObject* tip = nullptr;
  try {
    tip = engine::Instantiate(engine(), *m_TipPrefab, parent);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("UIMgrHot: the pop-up cannot be built: ") + e.what());
    return nullptr;
  }
  // Scale, active state and position are set here, so the values saved in the template do not
  // matter.
  tip->transform().SetLocalScale({1, 1, 1});
  tip->SetActive(true);
  tip->transform().SetAnchoredPosition({message.MessageShowPosition.x, message.MessageShowPosition.y});
  MessageItem* item = tip->GetComponent<MessageItem>();
  TextLanguage* text = item ? item->message.Get() : nullptr;
  if (!text || !text->Text()) {
    engine::Log::Error("UIMgrHot: the pop-up template has no MessageItem with a text");
    engine().DestroyImmediate(tip);  // an empty pop-up would never go away
    return nullptr;
  }
  text->SetText(message.MessageText, 1, {});
  text->Text()->SetColor(message.MessageColor);
  // Runs last, when the text already has its wording and colour.
  if (message.MessageEffects == MessageEffects::Fly) item->FlyTo(*text->Text());
  return tip;
}

void UIMgrHot::RaiseMessages(engine::GameObject& parent) {
  // Pop-ups are gathered first because SetAsLastSibling reorders the children being walked. Moving
  // them in their old order keeps it: tip A, panel, tip B becomes panel, tip A, tip B.
  std::vector<engine::GameObject*> popups;
  for (const auto& child : parent.children())
    if (child->GetComponent<MessageItem>()) popups.push_back(child.get());
  for (engine::GameObject* popup : popups) popup->SetAsLastSibling();
}

}  // namespace lumatoy
