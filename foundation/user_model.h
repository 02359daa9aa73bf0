#pragma once
// The user's advertising switch, read from Prefs when the model is first reached.

#include "foundation/singleton.h"

namespace lumatoy {

class UserModel : public Singleton<UserModel> {
 public:
  UserModel();
  /// True suppresses banner and interstitial advertisements. Nothing in the game sets it.
  bool RemoveAds() const { return m_RemoveAds; }

 private:
  bool m_RemoveAds = false;
};

}  // namespace lumatoy
