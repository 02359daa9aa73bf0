/*
 * Calls the pointer handlers of buttons and input fields directly, feeds typed text through the
 * TextInput system, and checks what listeners hear and what the graphics show. Each test builds
 * its own scene, so nothing carries over. Typed text reaches a field only after a click on it, and
 * the tests run an engine frame before reading the result. The last two tests cover creating
 * components by name and a tween running under a button's tint.
 */
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/support/ui_scene.h"

using namespace engine;

TEST(Button, ClicksOnlyWhenInteractableThroughItsGroups) {
  uitest::UiScene s;
  GameObject* panel = s.Box(s.root, "panel", engine::Vec2{500, 500});
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* o = s.Box(panel, "button", engine::Vec2{100, 50});
  auto* image = o->AddComponent<Image>();
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  PointerEventData e;
  struct Step {
    bool buttonOn, groupOn;
    int clicksAfter;
  } steps[] = {{true, true, 1}, {false, true, 1}, {true, false, 1}, {true, true, 2}};
  // The steps share one button and one running count: it stays at 1 while either the button or its
  // parent's group is off, and reaches 2 once both are on again.
  for (auto& st : steps) {
    button->SetInteractable(st.buttonOn);
    group->SetInteractable(st.groupOn);
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_EQ(clicks, st.clicksAfter);
  }
  // Pressed tint while held, and it never touches the colour itself.
  image->SetColor({0.2f, 0.4f, 0.6f, 1});
  button->SetPressedColor({0.5f, 0.5f, 0.5f, 1});
  button->OnPointerDown(e);
  // The tint is multiplied in as the image is drawn: blue 0.6 times 0.5 gives 0.3 while held.
  EXPECT_FLOAT_EQ(image->DrawColor(1).b, 0.3f);
  button->OnPointerUp(e);
  EXPECT_FLOAT_EQ(image->DrawColor(1).b, 0.6f);
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST(Button, ListenerMayDestroyTheButton) {
  uitest::UiScene s;
  GameObject* o = s.Box(s.root, "button", engine::Vec2{100, 50});
  auto* button = o->AddComponent<Button>();
  int calls = 0;
  // Destroys the object that owns the list being called. The call must still go on to the second
  // listener, which runs once.
  button->onClick.AddListener([&] { s.engine.DestroyImmediate(o); });
  button->onClick.AddListener([&] { ++calls; });
  PointerEventData e;
  button->OnPointerClick(e);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.root->childCount(), 0u);
}

TEST(InputField, TypingFiltersLimitsAndEndsOnSubmit) {
  uitest::UiScene s;
  auto& input = s.engine.AddSystem<TextInput>();
  GameObject* o = s.Box(s.root, "field", engine::Vec2{300, 60});
  auto* field = o->AddComponent<InputField>();
  auto* shown = s.Box(o, "text", engine::Vec2{300, 60})->AddComponent<Text>();
  auto* placeholder = s.Box(o, "placeholder", engine::Vec2{300, 60})->AddComponent<Text>();
  field->SetTextComponent(shown);
  field->SetPlaceholder(placeholder);
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetCharacterLimit(4);
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

  input.FeedText("1");  // nothing focused yet: dropped
  s.engine.Frame(0.016f);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->gameObject().activeSelf());

  PointerEventData e;
  field->OnPointerClick(e);
  EXPECT_TRUE(input.wantsTextInput());
  // The letter is dropped and a minus counts only at the front, giving "-12". The next feed stops
  // at four characters, "-123", and the backspace takes off the 3. Listeners hear one change per
  // call, not per character, hence three entries below.
  input.FeedText("-1a2-");
  input.FeedText("345");
  input.FeedBackspace();
  input.FeedSubmit();
  input.FeedText("9");  // after submit: nowhere
  s.engine.Frame(0.016f);
  EXPECT_EQ(field->text(), "-12");
  EXPECT_EQ(shown->text(), "-12");
  EXPECT_FALSE(placeholder->gameObject().activeSelf());
  EXPECT_EQ(changes, (std::vector<std::string>{"-12", "-123", "-12"}));
  EXPECT_EQ(ends, std::vector<std::string>{"-12"});
  EXPECT_FALSE(input.wantsTextInput());
}

TEST(InputField, StandardTextKeepsWholeCharacters) {
  uitest::UiScene s;
  auto* field = s.Box(s.root, "field", engine::Vec2{300, 60})->AddComponent<InputField>();
  field->SetCharacterLimit(3);
  // The limit counts characters, not bytes: two three-byte characters and one letter make 3,
  // though they take 7 bytes. Each backspace likewise removes one whole character.
  field->SetText("关卡ab\x01");
  EXPECT_EQ(field->text(), "关卡a");
  field->Backspace();
  field->Backspace();
  EXPECT_EQ(field->text(), "关");
  // The first two bytes of a three-byte character: neither they nor the earlier text remain.
  field->SetText("\xE5\x85");  // broken bytes are refused
  EXPECT_EQ(field->text(), "");
}

TEST(UiComponents, RegisteredComponentsCreateAndReflect) {
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  for (const char* name : {"Canvas", "Image", "Text", "Button", "HorizontalLayoutGroup",
                           "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter",
                           "CanvasGroup", "Mask", "InputField", "LineRenderer", "LayoutElement"}) {
    auto c = registry.Create(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_STREQ(c->TypeName(), name);
  }
}

TEST(Graphic, ColourTweensAndButtonTintCombine) {
  uitest::UiScene s;
  s.engine.AddSystem<TweenSystem>();
  GameObject* o = s.Box(s.root, "button", engine::Vec2{100, 50});
  auto* image = o->AddComponent<Image>();
  auto* button = o->AddComponent<Button>();
  button->SetPressedColor({0.5f, 0.5f, 0.5f, 1});
  PointerEventData e;
  button->OnPointerDown(e);
  Tween::Fade(*image, 0, 1).SetEase(Ease::Linear);
  // Two quarter-second frames bring the one-second linear fade halfway, so alpha is 0.5, while the
  // tint separately halves red.
  s.engine.Frame(0.25f);
  s.engine.Frame(0.25f);
  EXPECT_NEAR(image->color().a, 0.5f, 1e-3);
  EXPECT_NEAR(image->DrawColor(1).a, 0.5f, 1e-3);
  EXPECT_NEAR(image->DrawColor(1).r, 0.5f, 1e-3);  // still pressed
}
