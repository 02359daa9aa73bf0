#pragma once
// The consent panel: the privacy policy and terms of use open in the browser, and "Agree"
// stores the agreement, runs the continuation once (on the iOS path it releases the content
// step) and leaves. Its texts are its own, in the three languages. Shown over the main menu at
// every start until the player has agreed.
#include <array>
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/ui_panel_base.h"

namespace lumatoy {

class PrivacyPanel : public UIPanelBase {
  LUMATOY_COMPONENT(PrivacyPanel)

 public:
  static constexpr const char* UIName = "PrivacyPanel";
  /// The panel is drawn on a canvas of its own, above the menu and its first-launch scene.
  static constexpr const char* kCanvasName = "PrivacyCanvas";
  static constexpr int kSortingOrder = 800;

  /// Entry 0 English, 1 simplified Chinese, 2 traditional Chinese.
  using Texts = std::array<const char*, 3>;
  static const Texts title, desc, privacy, terms, privacyYes;

  /// Shows the panel when the player has not agreed yet, with `onAgreed` as its continuation;
  /// with the agreement already stored runs `onAgreed` at once. True when the panel shows.
  static bool ShowUntilAgreed(std::function<void()> onAgreed = {});

  std::string UIPanelName() const override { return UIName; }
  void Reflect(engine::FieldVisitor& v) override;
  void Init() override;
  void Show() override;
  void RegisterEvent() override {}
  void RemoveEvent() override {}

  void OnClickPrivacy(engine::Transform& t);
  void OnClickTerms(engine::Transform& t);
  void OnClickAgree(engine::Transform& t);

  engine::Ref<engine::Button> btnPrivacy, btnTerms, btnPrivacyYes;
  engine::Ref<engine::Text> txtTitle, txtDesc, txtPrivacy, txtTerms, txtPrivacyYes;
  std::function<void()> m_Action;

 private:
  void ApplyTexts();
};

}  // namespace lumatoy
