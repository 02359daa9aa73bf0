# Identifiers and addresses of the platform services, as settings of the build: a packaging
# step passes its own with -D (for example -DLUMATOY_AD_RELEASE_APP_ID=...). The test set is what
# the desktop ad network serves; the release set is empty until a release build fills it, and an
# empty ad unit id makes its advertisement fail to load with a log line.
set(LUMATOY_AD_TEST_APP_ID "lumatoy-test-app" CACHE STRING "ad network application id (test)")
set(LUMATOY_AD_TEST_BANNER_ID "test-banner" CACHE STRING "banner ad unit id (test)")
set(LUMATOY_AD_TEST_INTERSTITIAL_IDS
    "test-interstitial-1;test-interstitial-2;test-interstitial-3;test-interstitial-4;test-interstitial-5;test-interstitial-6;test-interstitial-7"
    CACHE STRING "the seven interstitial ad unit ids (test), separated by ;")
set(LUMATOY_AD_TEST_REWARDED_IDS
    "test-rewarded-1;test-rewarded-2;test-rewarded-3;test-rewarded-4;test-rewarded-5;test-rewarded-6;test-rewarded-7"
    CACHE STRING "the seven rewarded ad unit ids (test), separated by ;")
set(LUMATOY_AD_RELEASE_APP_ID "" CACHE STRING "ad network application id (release)")
set(LUMATOY_AD_RELEASE_BANNER_ID "" CACHE STRING "banner ad unit id (release)")
set(LUMATOY_AD_RELEASE_INTERSTITIAL_IDS "" CACHE STRING "the seven interstitial ad unit ids (release), separated by ;")
set(LUMATOY_AD_RELEASE_REWARDED_IDS "" CACHE STRING "the seven rewarded ad unit ids (release), separated by ;")
set(LUMATOY_URL_PRIVACY "https://www.quorvel.com/lumatoy/privacy.html" CACHE STRING "privacy policy page")
set(LUMATOY_URL_TERMS "https://www.quorvel.com/lumatoy/terms.html" CACHE STRING "terms of use page")
set(LUMATOY_URL_FACEBOOK "https://www.facebook.com/quorvel.lumatoy" CACHE STRING "the game's social network page")
set(LUMATOY_STORE_WEB_PAGE "https://play.google.com/store/apps/details?id=" CACHE STRING
    "the store's web page of an app, to which the package id is appended (shared links)")
set(LUMATOY_ATTRIBUTION_TEST_EVENT_TOKEN "" CACHE STRING "attribution event token of the test event")

# Seven ids separated by ";" become a C++ initializer list of texts.
function(lumatoy_id_list out ids)
  set(items "")
  foreach(id IN LISTS ids)
    string(APPEND items "\"${id}\", ")
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()
lumatoy_id_list(LUMATOY_AD_TEST_INTERSTITIAL_LIST "${LUMATOY_AD_TEST_INTERSTITIAL_IDS}")
lumatoy_id_list(LUMATOY_AD_TEST_REWARDED_LIST "${LUMATOY_AD_TEST_REWARDED_IDS}")
lumatoy_id_list(LUMATOY_AD_RELEASE_INTERSTITIAL_LIST "${LUMATOY_AD_RELEASE_INTERSTITIAL_IDS}")
lumatoy_id_list(LUMATOY_AD_RELEASE_REWARDED_LIST "${LUMATOY_AD_RELEASE_REWARDED_IDS}")
configure_file(${PROJECT_SOURCE_DIR}/sdk/sdk_build_settings.h.in
               ${PROJECT_BINARY_DIR}/generated/sdk/sdk_build_settings.h @ONLY)
