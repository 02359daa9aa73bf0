// ADLoaing: the spinner follows the rewarded advertisement's load state.

#include "engine/content/instantiate.h"
#include "engine/content/object_template.h"
#include "engine/core/game_object.h"
#include "foundation/sdk_event_dispatcher.h"
#include "ui/ad_loaing.h"
#include "ui/support/ui_fixture.h"

namespace lumatoy::test {
namespace {

using SDK::Common::SDKEventDispatcher;

// Builds the spinner from the project's own template, so a template that lacks the component shows
// up as a null loader, which the first test asserts against.
class ADLoaingTest : public UiFixture {
 protected:
  ADLoaingTest() {
    auto objectTemplate =
        engine::ObjectTemplate::Load(std::string(LUMATOY_SOURCE_DIR) + "/content/templates/uiitem/adloading.json");
    root = engine::Instantiate(engine(), objectTemplate);
    loader = root->GetComponent<ADLoaing>();
  }
  bool SpinnerShown() { return loader->m_LoadingGo->activeSelf(); }
  // The payload is a std::any, which lets a test send a value of the wrong type.
  void Report(std::any loaded) { SDKEventDispatcher::Instance().Dispatch(SDKEventDispatcher::RewardLoaded, loaded); }

  engine::GameObject* root = nullptr;
  ADLoaing* loader = nullptr;
};

TEST_F(ADLoaingTest, SpinnerShowsUntilAnAdvertisementHasLoaded) {
  ASSERT_NE(loader, nullptr);
  Frames(1);
  EXPECT_TRUE(SpinnerShown());  // nothing loaded yet
  Frames(4);
  EXPECT_NE(loader->m_LoadingGo->transform().localEulerAngles().z, 0);  // it turns
  Report(true);
  EXPECT_FALSE(SpinnerShown());
  // A later report of false must bring the spinner back, so the state follows each report and not
  // just the first.
  Report(false);
  EXPECT_TRUE(SpinnerShown());
}

TEST_F(ADLoaingTest, ReportWithoutABoolIsLoggedAndChangesNothing) {
  Frames(1);
  // The string must be rejected with an error that names the event, leaving the spinner as it was.
  Report(std::string("yes"));
  EXPECT_TRUE(SpinnerShown());
  EXPECT_TRUE(LoggedError("RewardLoaded"));
}

TEST_F(ADLoaingTest, ListenerLeavesWithTheSpinner) {
  engine().DestroyImmediate(root);
  // The whole entry for the event must be gone from the dispatcher, not merely left with an empty
  // list.
  EXPECT_EQ(SDKEventDispatcher::Instance().dic.count(SDKEventDispatcher::RewardLoaded), 0u);
  Report(true);  // must not reach the destroyed spinner
}

}  // namespace
}  // namespace lumatoy::test
