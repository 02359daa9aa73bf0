// Pop-up messages on "Const_ShowMessageEvent", built from the shipped pop-up template.

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/platform/paths.h"
#include "engine/ui/text.h"
#include "foundation/prefs_keys.h"
#include "foundation/ui_dispatcher.h"
#include "ui/message.h"
#include "ui/message_item.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_mgr.h"
#include "ui/ui_mgr_hot.h"

namespace lumatoy::test {
namespace {

// Raises pop-up messages through UIDispatcher and follows them on screen. A dispatched Message
// reaches the listener that comes with the UI manager, which builds a pop-up from the
// "messageitem" template under `panels`; the MessageItem on it then moves, fades and removes
// itself as frames pass. The template is read from the source tree, so the timing tests run on the
// real one, and a file that is absent or malformed makes the parse throw. Language, template and
// canvas must be ready before the first message.
nlohmann::json ShippedTemplate() {
  std::ifstream in(std::string(LUMATOY_SOURCE_DIR) + "/content/templates/uiitem/messageitem.json");
  return nlohmann::json::parse(in);
}

class MessageItemTest : public UiFixture {
 protected:
  MessageItemTest() {
    prefs().SetInt(PrefsKeys::SetModelLanguageId, 1);
    WriteTemplate("uiitem/", "messageitem", ShippedTemplate());
    BuildCanvas();
    panels = UIMgr::Instance()->panels.Get();
  }
  void Raise(const Message& m) { UIDispatcher::Instance().Dispatch(UIDispatcher::Const_ShowMessageEvent, m); }
  // Searches afresh on every call and returns null when no child carries a MessageItem, so it can
  // be used to ask whether a pop-up has gone. Pointers kept from an earlier call must not be
  // followed after that.
  MessageItem* Popup() {
    for (auto& child : panels->children())
      if (auto* item = child->GetComponent<MessageItem>()) return item;
    return nullptr;
  }
  engine::GameObject* panels = nullptr;
};

TEST_F(MessageItemTest, FlyRisesFadesInAndOutAndIsGoneAfterOnePointOneSeconds) {
  Message m;
  m.MessageShowPosition = {0, 200, 0};
  // A text ID, not a string: 2 is "Settings" in the English table chosen by the fixture.
  m.MessageText = 2;
  m.MessageColor = {1, 0.8f, 0, 1};
  Raise(m);
  MessageItem* item = Popup();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->transform().anchoredPosition().y, 200);
  engine::Text* text = item->message->Text();
  EXPECT_EQ(text->text(), "Settings");
  EXPECT_EQ(text->alpha(), 0);
  // Taken before any frame runs, as the rise is measured from this height.
  const float startY = text->transform().position().y;

  // A step of 1/16 s has an exact binary value, so the frames add up without rounding: 8 steps are
  // 0.5 s, when the text is fully visible and one rise step higher.
  Frames(8, 1.0f / 16);  // 0.5 s
  EXPECT_NEAR(text->alpha(), 1, 1e-3);
  EXPECT_NEAR(text->transform().position().y, startY + MessageItem::kRiseStep, 1e-2);
  EXPECT_EQ(text->color().g, 0.8f);  // the colour is kept while the alpha changes

  Frames(8, 1.0f / 16);  // 1.0 s: fading out, not yet removed
  ASSERT_NE(Popup(), nullptr);
  EXPECT_LT(text->alpha(), 0.5f);
  EXPECT_GT(text->transform().position().y, startY + MessageItem::kRiseStep);

  // 19 steps in all make 1.1875 s, just past the lifetime of 1.1 s. `item` and `text` are not used
  // from here on.
  Frames(3, 1.0f / 16);  // 1.1875 s
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(MessageItemTest, NoEffectStaysWhereItIsShown) {
  Message m;
  m.MessageShowPosition = {-50, 10, 0};
  m.MessageText = 1;
  m.MessageEffects = MessageEffects::No;
  Raise(m);
  // 2.5 s, more than twice the life of a flying message, so a pop-up that still moved or faded
  // would be noticed.
  Frames(40, 1.0f / 16);
  MessageItem* item = Popup();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->message->Text()->alpha(), 1);
  EXPECT_EQ(item->transform().anchoredPosition().x, -50);
}

TEST_F(MessageItemTest, ArgumentThatIsNoMessageIsLoggedAndIgnored) {
  // Tries an argument of the wrong type and then none at all; neither may throw out of Dispatch.
  UIDispatcher::Instance().Dispatch(UIDispatcher::Const_ShowMessageEvent, 42);
  UIDispatcher::Instance().Dispatch(UIDispatcher::Const_ShowMessageEvent);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(LoggedError("must carry a Message"));
}

TEST_F(MessageItemTest, MissingTemplateIsLogged) {
  std::filesystem::remove_all(std::filesystem::path(engine().GetSystem<engine::Paths>()->contentDir()) /
                              "DownLoad/AssetBundles/uiitem");
  Raise(Message{});
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(LoggedError("pop-up template is missing"));
}

TEST_F(MessageItemTest, TemplateWithoutItsTextLeavesNothingBehind) {
  // The component is there but the text it needs is not. Children are counted below instead of
  // calling Popup, so that a half-built object without a MessageItem would be caught too.
  WriteTemplate("uiitem/", "messageitem", {{"name", "messageitem"}, {"components", {{{"type", "MessageItem"}}}}});
  Raise(Message{});
  EXPECT_EQ(panels->childCount(), 0u);
  EXPECT_TRUE(LoggedError("no MessageItem with a text"));
}

TEST_F(MessageItemTest, ListenerLeavesWithTheManager) {
  engine().DestroyImmediate(engine().Find("Canvas"));
  // The event's whole entry must be gone, not merely left with an empty list.
  EXPECT_EQ(UIDispatcher::Instance().dic.count(UIDispatcher::Const_ShowMessageEvent), 0u);
}

}  // namespace
}  // namespace lumatoy::test
