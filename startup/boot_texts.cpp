/*
 * Picks the language of the boot screens and returns their texts as one filled BootTexts. The
 * stored language wins; without the Prefs system the device's language decides, and without a
 * device English is assumed.
 */
#include "startup/boot_texts.h"

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "foundation/prefs_keys.h"
#include "foundation/prefs_util.h"

namespace lumatoy {

BootTexts BootTextsFor(engine::Engine& engine) {
  auto* device = engine.GetSystem<engine::Device>();
  const int language = engine.GetSystem<engine::Prefs>()
                           ? PrefsUtil::GetLanguageId()
                           : PrefsKeys::DefaultLanguageId(device ? device->systemLanguage()
                                                                 : engine::SystemLanguage::English);
  switch (language) {
    case 0:
      // The strings fill BootTexts in field order. All its fields are strings, so two swapped
      // entries would still compile and show the wrong text.
      return {"Lumatoy",      "正在解压资源", "正在下载更新",
              "正在检查更新", "需要更新",     "有新版本的游戏，请前往应用商店更新后继续。",
              "前往商店",     "点击跳过"};
    case 2:
      return {"Lumatoy",      "正在解壓資源", "正在下載更新",
              "正在檢查更新", "需要更新",     "有新版本的遊戲，請前往應用商店更新後繼續。",
              "前往商店",     "點擊跳過"};
    // Ids other than 0 and 2 get English.
    default:
      return {"Lumatoy",
              "Unpacking content",
              "Downloading update",
              "Checking for updates",
              "Update required",
              "A new version of the game is available. Please update it from the store to go on.",
              "Open the store",
              "Tap to skip"};
  }
}

}  // namespace lumatoy
