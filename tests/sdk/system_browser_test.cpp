/*
 * Checks that opening a web address passes it to a launcher as an argument list, that malformed or
 * non-web addresses start nothing, and that a failed start comes back as false. The fixture
 * replaces the launcher with a recorder whose result a test can choose, so its tests open no
 * browser. The last test does without the fixture and spawns real processes.
 */
#include "sdk/system_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/sdk_config.h"
#include "sdk/sdk_mgr.h"

namespace lumatoy {
namespace {

class SystemBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The addresses are static and outlive the test, so they are saved here and put back in
    // TearDown.
    m_Privacy = SDKConfig::Url_Privacy;
    m_Terms = SDKConfig::Url_TermsOfService;
    // The launcher captures this fixture, so TearDown has to reset it before the fixture is
    // destroyed.
    SystemBrowser::SetLauncher([this](const std::vector<std::string>& argv) {
      m_Launched.push_back(argv);
      return m_LaunchWorks;
    });
  }
  void TearDown() override {
    SystemBrowser::ResetLauncher();
    SDKConfig::Url_Privacy = m_Privacy;
    SDKConfig::Url_TermsOfService = m_Terms;
  }
  std::vector<std::vector<std::string>> m_Launched;
  bool m_LaunchWorks = true;
  std::string m_Privacy, m_Terms;
};

TEST_F(SystemBrowserTest, PrivacyAndTermsOpenTheirAddressAsOneArgument) {
  // A shell would act on `&`, `$(id)`, the backticks and `;`. Two-element argument lists with the
  // address unchanged show that no shell syntax is interpreted or escaped on the way.
  SDKConfig::Url_Privacy = "https://example.org/privacy?a=1&b=$(id)`id`";
  SDKConfig::Url_TermsOfService = "http://example.org/terms;echo";
  EXPECT_TRUE(SDKMgr::ShowPrivacy());
  EXPECT_TRUE(SDKMgr::ShowTermsOfService());
  ASSERT_EQ(m_Launched.size(), 2u);
  EXPECT_EQ(m_Launched[0], (std::vector<std::string>{"xdg-open", SDKConfig::Url_Privacy}));
  EXPECT_EQ(m_Launched[1], (std::vector<std::string>{"xdg-open", SDKConfig::Url_TermsOfService}));
}

TEST_F(SystemBrowserTest, RefusedAddressesStartNothing) {
  const char* bad[] = {"",
                       "file:///etc/passwd",
                       "javascript:alert(1)",
                       "-hhttps://x.org",
                       "https://exa mple.org",
                       "https://example.org/\nrm",
                       "https://",
                       "https:///path",
                       "ftp://example.org"};
  for (const char* url : bad) {
    // CheckUrl answers with a reason, and an empty string means the address is acceptable.
    EXPECT_FALSE(SystemBrowser::CheckUrl(url).empty()) << url;
    EXPECT_FALSE(SystemBrowser::OpenUrl(url)) << url;
  }
  EXPECT_TRUE(m_Launched.empty());
}

TEST_F(SystemBrowserTest, AFailedStartIsReportedAsFailure) {
  m_LaunchWorks = false;
  EXPECT_FALSE(SDKMgr::ShowPrivacy());
  // One recorded launch shows that the false came from the launcher's result, not from a refused
  // address.
  EXPECT_EQ(m_Launched.size(), 1u);
}

TEST(SystemBrowserSpawn, AMissingProgramIsReportedNotFatal) {
  EXPECT_FALSE(SystemBrowser::SpawnDetached({"lumatoy-no-such-program-xyz"}));
  EXPECT_FALSE(SystemBrowser::SpawnDetached({}));
  EXPECT_TRUE(SystemBrowser::SpawnDetached({"true"}));
}

}  // namespace
}  // namespace lumatoy
