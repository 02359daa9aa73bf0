/*
 * Checks how preferences are stored and which defaults apply when nothing is stored. PrefsUtil
 * works on the prefs of the current engine, so every test makes an engine first and starts with
 * empty storage. Key names come from PrefsKeys, and the literal names checked here are what saved
 * progress depends on: changing one would orphan the values players already have.
 */
#include "foundation/prefs_util.h"

#include <gtest/gtest.h>

#include "foundation/prefs_keys.h"
#include "foundation/support/test_engine.h"
#include "foundation/user_model.h"

namespace lumatoy {
namespace {

// The default counts only while the key is absent; a stored "false" beats a default of true. The
// comparison is case-sensitive.
TEST(PrefsUtil, BooleansAreTheExactTextsTrueAndFalse) {
  test::TestEngine env;
  EXPECT_TRUE(PrefsUtil::GetBool("k", true));  // absent: the default
  EXPECT_FALSE(PrefsUtil::GetBool("k", false));
  PrefsUtil::SetBool("k", true);
  EXPECT_EQ(env.prefs().GetString("k"), "true");
  PrefsUtil::SetBool("k", false);
  EXPECT_EQ(env.prefs().GetString("k"), "false");
  EXPECT_FALSE(PrefsUtil::GetBool("k", true));
  env.prefs().SetString("k", "True");  // anything but "true" reads false
  EXPECT_FALSE(PrefsUtil::GetBool("k", true));
}

TEST(PrefsUtil, FreshInstallationDefaults) {
  test::TestEngine env;
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::Light, PrefsKeys::LightDefault), 3);
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::MainMaxLevel, PrefsKeys::MaxLevelDefault), 1);
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::LineMaxLevel, PrefsKeys::MaxLevelDefault), 1);
  EXPECT_TRUE(PrefsUtil::GetBool(PrefsKeys::SetModelSound, PrefsKeys::SetModelSoundDefault));
  EXPECT_TRUE(PrefsUtil::GetBool(PrefsKeys::FirstLineLogin, PrefsKeys::FirstLoginDefault));
  EXPECT_EQ(PrefsUtil::GetInt(PrefsKeys::HintKey(12), PrefsKeys::HintCountDefault), 0);
  // Written through the key helper and read back by its literal name, which pins the stored form
  // of the key.
  PrefsUtil::SetInt(PrefsKeys::HintKey(12), 2);
  EXPECT_EQ(env.prefs().GetInt("main_Level_12"), 2);
}

TEST(PrefsUtil, LanguageFollowsTheDeviceUntilStored) {
  struct Case {
    engine::SystemLanguage language;
    int id;
  };
  for (Case c : {Case{engine::SystemLanguage::ChineseSimplified, 0}, Case{engine::SystemLanguage::ChineseTraditional, 2},
                 Case{engine::SystemLanguage::English, 1}, Case{engine::SystemLanguage::Other, 1}}) {
    // A new engine per case, so the language stored by the previous round does not hide the
    // device's.
    test::TestEngine env;
    env.device().SetLanguage(c.language);
    EXPECT_EQ(PrefsUtil::GetLanguageId(), c.id);
    env.prefs().SetInt(PrefsKeys::SetModelLanguageId, 2);
    EXPECT_EQ(PrefsUtil::GetLanguageId(), 2);
  }
}

// The key holds the level number and nothing about the mode, so a flag set in one mode is seen in
// the other.
TEST(PrefsUtil, FirstInKeyIsSharedByBothModes) {
  test::TestEngine env;
  PrefsUtil::SetBool(PrefsKeys::FirstInKey(3), true);
  EXPECT_EQ(PrefsKeys::FirstInKey(3), "FirstIn_3");
  EXPECT_TRUE(PrefsUtil::GetBool("FirstIn_3", PrefsKeys::FirstInDefault));
}

TEST(UserModel, ReadsRemoveAdsOnFirstUse) {
  test::TestEngine env;
  // The model can outlive an engine and keep what it has read, so it is reset before the flag is
  // stored and again at the end.
  UserModel::ResetInstance();
  PrefsUtil::SetBool(PrefsKeys::UserModel_RemoveAds, true);
  EXPECT_TRUE(UserModel::Instance().RemoveAds());
  UserModel::ResetInstance();
}

// The engine is current but has no prefs; a thrown error keeps this apart from a key that is
// merely absent.
TEST(PrefsUtil, NoPrefsSystemIsAClearError) {
  engine::Engine bare;
  bare.MakeCurrent();
  EXPECT_THROW(PrefsUtil::GetInt("x", 0), std::logic_error);
}

}  // namespace
}  // namespace lumatoy
