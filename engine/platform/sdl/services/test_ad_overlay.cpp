/*
 * Builds the test advertisements from plain UI objects and runs the rewarded countdown. Open
 * assembles a full-screen tree, puts the overlay component on its root and stores the two
 * callbacks there. Update then counts a rewarded one down and reports the reward, while Close,
 * reached from the button, destroys the tree and reports the closing. Banners are only a tree
 * without this component, so they have no countdown or callbacks.
 */
#include "engine/platform/sdl/services/test_ad_overlay.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

const Color kFrame{0.98f, 0.79f, 0.18f, 1};  // a loud yellow: nobody takes it for a real advert
const Color kInk{0.12f, 0.12f, 0.14f, 1};
const Color kCard{1, 1, 1, 1};

// With equal anchors `size` is the object's own size; with anchors spanning the parent it is added
// to the parent's size. The card's {-40, -40} in the 1500 x 860 frame therefore makes it 1460 x
// 820 and leaves a 20 unit border.
GameObject* Child(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                  Vec2 pos) {
  GameObject* o = parent->CreateChild(name);
  o->transform().SetAnchors(anchorMin, anchorMax);
  o->transform().SetSizeDelta(size);
  o->transform().SetAnchoredPosition(pos);
  return o;
}

// `raycast` decides whether the image catches pointer input or lets it through to what lies
// behind.
Image* Fill(GameObject* o, Color color, bool raycast,
            Image::Shape shape = Image::Shape::Rectangle) {
  auto* image = o->AddComponent<Image>();
  image->SetColor(color);
  image->SetShape(shape);
  image->SetRaycastTarget(raycast);
  return image;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, Vec2 pos,
            Vec2 box, Color color = kInk) {
  GameObject* o = Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, box, pos);
  auto* t = o->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetColor(color);
  return t;
}

// Each advertisement gets a canvas of its own, so `order` ranks it against the other canvases.
GameObject* Root(Engine& engine, const char* name, int order) {
  GameObject* root = engine.CreateObject(name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(order);
  return root;
}

}  // namespace

TestAdOverlay* TestAdOverlay::Open(Engine& engine, Kind kind, const std::string& unitId,
                                   float rewardSeconds, std::function<void()> onReward,
                                   std::function<void()> onClose) {
  bool rewarded = kind == Kind::Rewarded;
  GameObject* root =
      Root(engine, rewarded ? "TestAd Rewarded" : "TestAd Interstitial", kSortingOrder);
  // Covers the whole window and catches input, which keeps presses beside the frame from reaching
  // the game.
  Fill(Child(root, "Dim", {0, 0}, {1, 1}, {0, 0}, {0, 0}), {0, 0, 0, 0.82f}, true);
  GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1500, 860}, {0, 0});
  Fill(frame, kFrame, true, Image::Shape::RoundedRectangle);
  GameObject* card = Child(frame, "Card", {0, 0}, {1, 1}, {-40, -40}, {0, 0});
  Fill(card, kCard, false, Image::Shape::RoundedRectangle);
  Label(card, "Badge", "TEST ADVERTISEMENT", 64, {0, 300}, {1300, 90});
  Label(card, "Kind", rewarded ? "Rewarded video" : "Interstitial", 56, {0, 170}, {1300, 80});
  Label(card, "Note", "Shown by the desktop test ad network. Nothing is sold here.", 36, {0, 80},
        {1300, 60}, {0.35f, 0.35f, 0.4f, 1});
  Label(card, "Unit", "ad unit: " + unitId, 32, {0, 20}, {1300, 50}, {0.35f, 0.35f, 0.4f, 1});
  GameObject* close = Child(card, "btn_Close", {0.5f, 0.5f}, {0.5f, 0.5f}, {360, 120}, {0, -280});
  Fill(close, kInk, true, Image::Shape::RoundedRectangle);
  auto* button = close->AddComponent<Button>();
  Label(close, "Text", "Close", 52, {0, 0}, {340, 110}, {1, 1, 1, 1});

  auto* overlay = root->AddComponent<TestAdOverlay>();
  overlay->m_Kind = kind;
  // An interstitial has nothing to count, so its time left is 0 from the start.
  overlay->m_Left = rewarded ? rewardSeconds : 0;
  overlay->m_OnReward = std::move(onReward);
  overlay->m_OnClose = std::move(onClose);
  // Only a rewarded advertisement gets this label; without it ShowCountdown returns at once.
  if (rewarded) overlay->m_Countdown = Label(card, "Countdown", "", 50, {0, -120}, {1300, 80});
  // The listener holds a Ref and tests it, so a click that comes after the overlay is gone does
  // nothing.
  Ref<TestAdOverlay> self(overlay);
  button->onClick.AddListener([self] {
    if (self) self->Close();
  });
  // Fills the empty label now, so the text is there before the first Update.
  overlay->ShowCountdown();
  return overlay;
}

GameObject* TestAdOverlay::OpenBanner(Engine& engine, const std::string& unitId, bool custom,
                                      int width, int height, int x, int y) {
  // Ten below the full-screen overlays (940 against 950), so an open interstitial covers the
  // banner.
  GameObject* root = Root(engine, "TestAd Banner", kSortingOrder - 10);
  // The strip is placed by its centre, hence the half sizes below. A custom 320 x 50 banner at x
  // 10, y 20 gets its centre at (170, -45) from the top-left corner, y being negated because it
  // grows upwards here. The standard 960 x 150 strip sits 75 above the bottom edge and so touches
  // it.
  Vec2 size = custom ? Vec2{static_cast<float>(width), static_cast<float>(height)} : Vec2{960, 150};
  // Custom places are given from the top-left corner, as a phone's screen coordinates are.
  GameObject* strip =
      custom ? Child(root, "Banner", {0, 1}, {0, 1}, size,
                     {static_cast<float>(x) + size.x / 2, -static_cast<float>(y) - size.y / 2})
             : Child(root, "Banner", {0.5f, 0}, {0.5f, 0}, size, {0, size.y / 2});
  Fill(strip, kFrame, true, Image::Shape::RoundedRectangle);
  GameObject* inner = Child(strip, "Card", {0, 0}, {1, 1}, {-16, -16}, {0, 0});
  Fill(inner, kCard, false, Image::Shape::RoundedRectangle);
  Label(inner, "Text", "TEST BANNER AD  ·  " + unitId, 40, {0, 0}, {size.x - 40, size.y - 30});
  // Switching the root hides strip, card and label together.
  root->SetActive(false);
  return root;
}

// Rounds up, so 4.2 seconds left reads "5 s" and the last fraction of a second still reads "1 s".
void TestAdOverlay::ShowCountdown() {
  if (!m_Countdown) return;
  if (m_Rewarded)
    m_Countdown->SetText("Reward earned: close the advertisement to collect it");
  else
    m_Countdown->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(m_Left))) +
                         " s  (closing now earns nothing)");
}

void TestAdOverlay::Update() {
  // m_Rewarded limits the reward to one call, and m_Closed stops the count once closing has begun.
  // A reward time of 0 is earned at the first Update.
  if (m_Kind != Kind::Rewarded || m_Rewarded || m_Closed) return;
  // Real time: the game is paused behind an advertisement.
  m_Left -= engine().time().unscaledDeltaTime();
  if (m_Left <= 0) {
    m_Left = 0;
    // Set before the callback runs, so code called from there already sees rewarded() as true.
    m_Rewarded = true;
    if (m_OnReward) m_OnReward();
  }
  ShowCountdown();
}

// Never calls m_OnReward, so closing before the count ends earns nothing.
void TestAdOverlay::Close() {
  if (m_Closed) return;
  // Set first, so a second click or a Close made from within the callback returns early.
  m_Closed = true;
  // Moved to a local because the callback runs after this object has been given up for destruction
  // and must not depend on its members.
  std::function<void()> onClose = std::move(m_OnClose);
  engine().Destroy(&gameObject());
  if (onClose) onClose();
}

}  // namespace engine
