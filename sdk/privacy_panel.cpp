/*
 * Holds a continuation back until the player consents. ShowUntilAgreed runs it at once when the
 * agreement is stored or the panel cannot be shown; otherwise it waits in m_Action until
 * OnClickAgree stores the agreement, hides the panel and runs it.
 */
#include "sdk/privacy_panel.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "sdk/sdk_mgr.h"
#include "ui/language_mgr.h"
#include "ui/ui_mgr.h"

namespace lumatoy {

const PrivacyPanel::Texts PrivacyPanel::title = {"Important Notice", "重要提示", "重要提示"};
const PrivacyPanel::Texts PrivacyPanel::desc = {
    "I confirm I have read and accept the Privacy Policy and Terms of Use.",
    "我确认我已阅读并接受隐私政策和使用条款 ", "我確認我已閱讀並接受隱私政策和使用條款"};
const PrivacyPanel::Texts PrivacyPanel::privacy = {"Privacy Policy", "隐私政策", "隱私政策"};
const PrivacyPanel::Texts PrivacyPanel::terms = {"Terms of Use", "使用条款", "使用條款"};
const PrivacyPanel::Texts PrivacyPanel::privacyYes = {"Agree", "同意", "同意"};

namespace {

size_t TextIndex() {
  switch (LanguageMgr::CurrentLanguage()) {
    case LanguageMgr::LanguageEnum::Chinese:
      return 1;
    case LanguageMgr::LanguageEnum::OldChinese:
      return 2;
    // Languages without texts of their own get the English entry.
    default:
      return 0;
  }
}

void Put(const engine::Ref<engine::Text>& text, const PrivacyPanel::Texts& texts) {
  if (text) text->SetText(texts[TextIndex()]);
}

}  // namespace

bool PrivacyPanel::ShowUntilAgreed(std::function<void()> onAgreed) {
  if (SDKMgr::AgreePrivacy()) {
    if (onAgreed) onAgreed();
    return false;
  }
  auto* panel = dynamic_cast<PrivacyPanel*>(UIMgr::Instance()->ShowUI(UIName));
  if (!panel) {
    // Without its panel the player could never agree: do not hold the game back for it.
    if (onAgreed) onAgreed();
    return false;
  }
  // The panel holds one continuation; assigning replaces one still waiting.
  panel->m_Action = std::move(onAgreed);
  // Above everything the menu may show (the first-launch scene has a canvas of its own).
  engine::GameObject& object = panel->gameObject();
  // A panel already under its own canvas is left there, so showing it again does not stack up
  // further canvases.
  if (!object.parent() || object.parent()->name() != kCanvasName) {
    engine::GameObject* top = object.engine().CreateObject(kCanvasName);
    top->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    object.SetParent(top);
  }
  return true;
}

void PrivacyPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("btnPrivacy", btnPrivacy);
  v.Field("btnTerms", btnTerms);
  v.Field("btnPrivacyYes", btnPrivacyYes);
  v.Field("txtTitle", txtTitle);
  v.Field("txtDesc", txtDesc);
  v.Field("txtPrivacy", txtPrivacy);
  v.Field("txtTerms", txtTerms);
  v.Field("txtPrivacyYes", txtPrivacyYes);
}

void PrivacyPanel::Init() {
  OnClickBtn(btnPrivacy.Get(), &PrivacyPanel::OnClickPrivacy);
  OnClickBtn(btnTerms.Get(), &PrivacyPanel::OnClickTerms);
  OnClickBtn(btnPrivacyYes.Get(), &PrivacyPanel::OnClickAgree);
}

void PrivacyPanel::Show() {
  UIPanelBase::Show();
  // Chosen at each show and not in Init, so a language changed in between is picked up the next
  // time.
  ApplyTexts();
}

void PrivacyPanel::ApplyTexts() {
  Put(txtTitle, title);
  Put(txtDesc, desc);
  Put(txtPrivacy, privacy);
  Put(txtTerms, terms);
  Put(txtPrivacyYes, privacyYes);
}

void PrivacyPanel::OnClickPrivacy(engine::Transform&) { SDKMgr::ShowPrivacy(); }

void PrivacyPanel::OnClickTerms(engine::Transform&) { SDKMgr::ShowTermsOfService(); }

void PrivacyPanel::OnClickAgree(engine::Transform&) {
  // Stored before the continuation runs, so code there that asks AgreePrivacy already gets true.
  SDKMgr::SetAgreePrivacy(true);
  // Taken into a local so that nothing is read from the panel after HideUI. Because m_Action is
  // cleared before the call, a continuation that shows the panel again can set a new one without
  // losing it.
  std::function<void()> action = std::move(m_Action);
  m_Action = nullptr;  // the continuation runs at most once
  HideUI();
  if (action) action();
}

}  // namespace lumatoy
