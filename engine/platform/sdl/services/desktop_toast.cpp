/*
 * Shows a message by building a small object tree: a canvas root, a capsule strip and a stretched
 * label. A timer component on the root destroys the whole tree when its time runs out, so nothing
 * has to call back to end a toast.
 */
#include "engine/platform/sdl/services/desktop_toast.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

/// Removes its object once its time is up.
class ToastTimer : public Component {
  LUMATOY_COMPONENT(ToastTimer)

 public:
  // Counts down in unscaled time, so a toast also ends while game time is stopped.
  float left = DesktopToast::kSeconds;
  void Update() override {
    left -= engine().time().unscaledDeltaTime();
    if (left <= 0) engine().Destroy(&gameObject());
  }
};

}  // namespace

void DesktopToast::Show(const std::string& message) {
  Log::Info("toast: " + message);
  // The message is logged before this point, so it is kept even when no objects may be built any
  // more.
  if (m_Engine.tearingDown()) return;
  // The timer may already have removed the previous toast, hence the test.
  if (m_Current) m_Engine.Destroy(m_Current.Get());
  GameObject* root = m_Engine.CreateObject("Toast");
  root->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
  GameObject* strip = root->CreateChild("Strip");
  strip->transform().SetAnchors({0.5f, 0}, {0.5f, 0});
  strip->transform().SetSizeDelta({1200, 120});
  strip->transform().SetAnchoredPosition({0, 200});
  auto* back = strip->AddComponent<Image>();
  back->SetShape(Image::Shape::Capsule);
  back->SetColor({0.1f, 0.1f, 0.12f, 0.88f});
  back->SetRaycastTarget(false);
  GameObject* label = strip->CreateChild("Text");
  label->transform().SetAnchors({0, 0}, {1, 1});
  // The anchors span the strip, so this size is relative to it: 1200 x 120 becomes 1140 x 100.
  label->transform().SetSizeDelta({-60, -20});
  auto* text = label->AddComponent<Text>();
  text->SetText(message);
  text->SetFontSize(44);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetBestFit(true, 24, 44);
  text->SetColor({1, 1, 1, 1});
  root->AddComponent<ToastTimer>();
  m_Current = root;
}

}  // namespace engine
