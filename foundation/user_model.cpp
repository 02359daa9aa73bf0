/*
 * Reads the advertising switch from Prefs once, at construction; a later change there does not
 * reach an existing instance.
 */
#include "foundation/user_model.h"

#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"

namespace lumatoy {

UserModel::UserModel()
    : m_RemoveAds(PrefsUtil::GetBool(PrefsKeys::UserModel_RemoveAds, PrefsKeys::UserModel_RemoveAdsDefault)) {}

}  // namespace lumatoy
