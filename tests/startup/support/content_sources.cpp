/*
 * Fills a temporary folder with a small source tree that the content build can work on; a test
 * then replaces or removes single files with Write and Remove before it builds. The files depend
 * on each other: the template names text ID 1, for which each of the language tables has a row.
 * Change one side only together with the other, unless the mismatch is what the test is about.
 */
#include "startup/support/content_sources.h"

#include <filesystem>
#include <fstream>

namespace lumatoy::test {

ContentSources::ContentSources() : m_Dir("content") {
  Write("settings/appconfig.json", R"({"IsTestAd": true, "AdLoadCD": 60})");
  Write("settings/global.json", R"({"IsTest": true})");
  Write("settings/Test_DeviceIds.txt", "");
  Write("settings/content-version.txt", "1.2.3\n");
  Write("settings/initial-set.txt", "# all bundles and tables\nDownLoad/\n");
  Write("fonts/font.json", R"({"file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"})");
  Write("tables/Language_ui.txt", "[0]\nID=1\nChinese=开始\nOldChinese=開始\nEnglish=Start\n");
  Write("tables/Language_hint.txt", "[0]\nID=1\nChinese=提示\nOldChinese=提示\nEnglish=Hint\n");
  Write("tables/Language_level.txt", "[0]\nID=1\nChinese=门\nOldChinese=門\nEnglish=Door\n");
  Write("tables/Language_hintnum.txt", "[0]\nID=1\nHints=1\n");
  Write("tables/Level_Num.txt", "[0]\nID=1\nLevel=1\nType=0\nNums=1,2,3\nAns=2\n");
  Write("templates/Panel/testpanel.json", R"({"name": "TestPanel", "children": [{"name": "Title",
      "components": [{"type": "TextLanguage", "fields": {"LanguageType": 1, "LanguageID": 1}}]}]})");
  // At 600 beats a minute the single beat lasts 0.1 s, or 800 samples at 8000 Hz; the note and the
  // rest, half a beat each, fill it.
  Write("audio/beep.json", R"({"format": "wav", "sampleRate": 8000, "bpm": 600, "beats": 1,
      "voices": [{"wave": "sine", "notes": "A4:0.5 -:0.5"}]})");
}

void ContentSources::Write(const std::string& relative, const std::string& text) const {
  std::filesystem::path path = std::filesystem::path(source()) / relative;
  std::filesystem::create_directories(path.parent_path());
  // Opening truncates an existing file, and the temporary stream closes at the end of the
  // statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

void ContentSources::Remove(const std::string& relative) const {
  std::filesystem::remove(source() + "/" + relative);
}

}  // namespace lumatoy::test
