// The consent panel over the main menu: its texts, its links, and the agreement that runs the
// continuation once.

#include "sdk/privacy_panel.h"

#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"
#include "sdk/sdk_components.h"
#include "sdk/sdk_config.h"
#include "sdk/sdk_mgr.h"
#include "sdk/system_browser.h"
#include "ui/language_mgr.h"
#include "ui/support/panel_fixture.h"

namespace lumatoy::test {
namespace {

// Adds to the shared panel fixture the SDK components, the consent panel's own template and a fake
// browser launcher, so a link press ends up in `opened` instead of starting a browser.
class PrivacyPanelTest : public PanelFixture {
 protected:
  PrivacyPanelTest() {
    RegisterSdkComponents(*engine().GetSystem<engine::ComponentRegistry>());
    WriteTemplate("Panel/", "privacypanel", SourceTemplate("Panel/privacypanel.json"));
    // The last argument of the command line is taken as the address. The comma expression records
    // it and then returns true, which reports a successful launch.
    SystemBrowser::SetLauncher([this](const std::vector<std::string>& argv) {
      return opened.push_back(argv.back()), true;
    });
  }
  // The launcher is static and captures `this`, so it has to be put back before the fixture is
  // gone.
  ~PrivacyPanelTest() override { SystemBrowser::ResetLauncher(); }
  // Gives null both when no such panel exists and when the panel found is of another type.
  PrivacyPanel* Panel() { return dynamic_cast<PrivacyPanel*>(ui->FindPanel(PrivacyPanel::UIName)); }
  std::vector<std::string> opened;
};

TEST_F(PrivacyPanelTest, AgreeingStoresTheAgreementAndRunsTheContinuationOnce) {
  int released = 0;
  // True means the panel is up and the continuation waits. Once the agreement is stored the same
  // call returns false, as checked at the end.
  ASSERT_TRUE(PrivacyPanel::ShowUntilAgreed([&] { ++released; }));
  PrivacyPanel* panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->gameObject().parent()->name(), PrivacyPanel::kCanvasName)
      << "drawn above the menu";
  EXPECT_EQ(released, 0) << "nothing is released before the player agrees";
  Click(panel->btnPrivacyYes);
  // Calls the handler directly, since the panel is already hidden by the first press. The count
  // must stay at 1.
  panel->OnClickAgree(panel->btnPrivacyYes->transform());  // a second press
  EXPECT_EQ(released, 1);
  EXPECT_TRUE(panel->isHide);
  EXPECT_TRUE(SDKMgr::AgreePrivacy());
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::SDK_AgreePrivacy, 0), 1);
  EXPECT_FALSE(PrivacyPanel::ShowUntilAgreed([&] { ++released; }))
      << "agreed: no panel at the next start";
  EXPECT_EQ(released, 2) << "and the continuation runs at once";
}

TEST_F(PrivacyPanelTest, TextsFollowTheLanguageAndTheLinksOpenTheDocuments) {
  struct Case {
    LanguageMgr::LanguageEnum language;
    const char* title;
    const char* agree;
  };
  for (Case c : {Case{LanguageMgr::LanguageEnum::English, "Important Notice", "Agree"},
                 Case{LanguageMgr::LanguageEnum::Chinese, "重要提示", "同意"},
                 Case{LanguageMgr::LanguageEnum::OldChinese, "重要提示", "同意"}}) {
    LanguageMgr::SetCurrentLanguage(c.language);
    // Called without a continuation and again for each language. No case agrees, so the panel
    // comes up every time with texts for the language just set.
    PrivacyPanel::ShowUntilAgreed();
    EXPECT_EQ(Panel()->txtTitle->text(), c.title);
    EXPECT_EQ(Panel()->txtPrivacyYes->text(), c.agree);
  }
  // The loop ended on OldChinese, so the terms link is expected in traditional characters.
  EXPECT_EQ(Panel()->txtTerms->text(), "使用條款");
  Click(Panel()->btnPrivacy);
  Click(Panel()->btnTerms);
  EXPECT_EQ(opened,
            (std::vector<std::string>{SDKConfig::Url_Privacy, SDKConfig::Url_TermsOfService}));
  EXPECT_FALSE(SDKMgr::AgreePrivacy()) << "reading the documents is not agreeing";
}

}  // namespace
}  // namespace lumatoy::test
