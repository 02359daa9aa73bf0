// The login component shows the main menu at once, whatever the server does.

#include "net/login_code.h"

#include "engine/core/game_object.h"
#include "net/game_web_socket.h"
#include "net/socket_dispatcher.h"
#include "ui/main_panel.h"
#include "ui/support/panel_fixture.h"

namespace lumatoy::test {
namespace {

class LoginCodeTest : public PanelFixture {
 protected:
  ~LoginCodeTest() override { SocketDispatcher::ResetInstance(); }
};

TEST_F(LoginCodeTest, TheMainMenuShowsBeforeAnyFrameAndTheGameRunsOfflineWithoutAServer) {
  engine().CreateObject("Login")->AddComponent<LoginCode>();
  UIPanelBase* menu = ui->FindPanel(MainPanel::UIName);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->gameObject().activeSelf());
  ASSERT_NE(engine().Find("network"), nullptr);
  EXPECT_TRUE(GameWebSocket::Existing()->offline());  // no server address in this scene
  Frames(3);
}

}  // namespace
}  // namespace lumatoy::test
