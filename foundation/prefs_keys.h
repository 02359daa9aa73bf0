#pragma once
// Every key the game keeps in Prefs, with its stored type and the value read when it is absent.
// Booleans are stored as the texts "true" and "false" (see PrefsUtil).

#include <string>

#include "engine/platform/device.h"

namespace lumatoy::PrefsKeys {

// bool, default true: the single audio switch.
inline constexpr const char* SetModelSound = "SetModelSound";
inline constexpr bool SetModelSoundDefault = true;
// int, 0 simplified Chinese, 1 English, 2 traditional Chinese; default from the device language.
inline constexpr const char* SetModelLanguageId = "SetModelLanguageId";
// int, default 3: hint bulbs held.
inline constexpr const char* Light = "Light";
inline constexpr int LightDefault = 3;
// int, default 1: highest trick and draw-line level reached.
inline constexpr const char* MainMaxLevel = "MainMaxLevel";
inline constexpr const char* LineMaxLevel = "LineMaxLevel";
inline constexpr int MaxLevelDefault = 1;
// int, default 0: hints unlocked for a trick level, under HintKey(level).
inline constexpr int HintCountDefault = 0;
// bool, default false, under FirstInKey(level): first-entry event sent (shared by both modes).
inline constexpr bool FirstInDefault = false;
// bool, default true.
inline constexpr const char* FirstMainLogin = "FirstMainLogin";
inline constexpr const char* FirstLineLogin = "FirstLineLogin";
inline constexpr bool FirstLoginDefault = true;
// int stored directly, 1 = agreed, default 0.
inline constexpr const char* SDK_AgreePrivacy = "SDK_AgreePrivacy";
inline constexpr int SDK_AgreePrivacyDefault = 0;
// text "true"/"false" stored directly, default "false".
inline constexpr const char* Guide_PlayVideo = "Guide_PlayVideo";
inline constexpr const char* Guide_PlayVideoDefault = "false";
// bool, default false: banner and interstitial advertisements suppressed.
inline constexpr const char* UserModel_RemoveAds = "UserModel_RemoveAds";
inline constexpr bool UserModel_RemoveAdsDefault = false;
// int stored directly, default 1: local test user number.
inline constexpr const char* LOCAL_USER_ID = "LOCAL_USER_ID";
inline constexpr int LOCAL_USER_IDDefault = 1;

/// "main_Level_" + level: the hints unlocked for a trick level.
std::string HintKey(int level);
/// "FirstIn_" + level.
std::string FirstInKey(int level);
/// The language id a fresh installation starts with: traditional Chinese 2, simplified
/// Chinese 0, anything else (an unspecified Chinese included) 1.
int DefaultLanguageId(engine::SystemLanguage language);

}  // namespace lumatoy::PrefsKeys
