// SizeComponent: the aspect factors, and that the scale is applied once on the first frame.

#include "engine/core/game_object.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/ui_system.h"
#include "ui/size_component.h"
#include "ui/support/ui_fixture.h"

namespace lumatoy::test {
namespace {

// The rows show two regimes for the land factor. At 2160x1080 the ratio 2 is divided by 16/9 and
// gives 1.125, while the narrower 1620x1080 gives its plain ratio, 1.5. A zero width or height
// gives 1 for both factors, which also avoids a division by zero.
TEST(SizeComponentFactors, LandscapeAndPortrait) {
  struct Case {
    float width, height, land, portrait;
  } cases[] = {
      {1920, 1080, 1, (16.0f / 9.0f) / (9.0f / 16.0f)},  // 16:9
      {2160, 1080, 1.125f, 2 / (9.0f / 16.0f)},          // 2:1
      {1620, 1080, 1.5f, 1.5f / (9.0f / 16.0f)},
      {1080, 1920, 1080.0f / 1920, 1},  // portrait 9:16
      {1080, 2160, 0.5f, 2 / (16.0f / 9.0f)},
      {0, 1080, 1, 1},  // no screen yet: left alone
      {1920, 0, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SizeComponent::LandFactor(c.width, c.height), c.land) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(SizeComponent::PortraitFactor(c.width, c.height), c.portrait) << c.width << "x" << c.height;
  }
}

class SizeComponentTest : public UiFixture {};

TEST_F(SizeComponentTest, ScalesOnceOnTheFirstFrameForTheOutputSize) {
  engine::NullRenderer renderer(2160, 1080);
  // The renderer is a local of this test and the UI system outlives it, so it is detached again on
  // the last line.
  engine().GetSystem<engine::UiSystem>()->SetRenderer(&renderer);
  engine::GameObject* land = engine().CreateObject("land");
  land->transform().SetLocalScale({2, 2, 1});
  land->AddComponent<SizeComponent>();
  engine::GameObject* portrait = engine().CreateObject("portrait");
  // With m_IsWidth false the portrait factor is used. It is set before the first frame because
  // that is when the scale is applied.
  portrait->AddComponent<SizeComponent>()->m_IsWidth = false;
  Frames(3);
  // 2 * 1.125 = 2.25 after three frames. Scaling on every frame would have given about 2.85.
  EXPECT_FLOAT_EQ(land->transform().localScale().x, 2.25f);
  // The factor applies to z as well: 1 * 1.125.
  EXPECT_FLOAT_EQ(land->transform().localScale().z, 1.125f);
  EXPECT_FLOAT_EQ(portrait->transform().localScale().y, 2 / (9.0f / 16.0f));
  engine().GetSystem<engine::UiSystem>()->SetRenderer(nullptr);
}

// No renderer is attached here, so the size falls back to 1920 by 1080, at which the land factor
// is 1.
TEST_F(SizeComponentTest, HeadlessUsesTheReferenceCanvas) {
  EXPECT_EQ(SizeComponent::ScreenSize(engine()), (engine::Vec2{1920, 1080}));
}

}  // namespace
}  // namespace lumatoy::test
