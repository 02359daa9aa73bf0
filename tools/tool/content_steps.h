#pragma once
// The steps of the content build, one function per source kind (see content_build.h).

#include <string>

namespace lumatoy::tool {

class ContentBuild;

void AddSettingsStep(ContentBuild& build);    // settings/ → appconfig.json, Test_DeviceIds.txt, Settings/
void AddTablesStep(ContentBuild& build);      // tables/*.txt → DownLoad/Datas/
void AddFontStep(ContentBuild& build);        // fonts/font.json → the "Font/font" bundle, glyph check
void AddAudioStep(ContentBuild& build);       // audio/*.json → synthesized sounds in Audio/
void AddTemplatesStep(ContentBuild& build);   // templates/**.json → template bundles
void AddLevelFilesStep(ContentBuild& build);  // levels/Level_N.json → DownLoad/JsonConfig/
void AddTrickLevelsStep(ContentBuild& build);  // levels/ → Prefabs/Level/main_level_N (grid builder)
void AddFilmStep(ContentBuild& build);        // film/startani.json → Video/startani.mp4 (rendered, ffmpeg)
void AddTextCheckStep(ContentBuild& build);   // every text id named exists in all three languages

/// N of a level file name "Level_N.json" (decimal, no leading zero: the name the game asks
/// for), or 0 when the name is not one. A number too long for an int reads as INT_MAX, so it
/// is refused as out of range rather than wrapped.
int LevelFileNumber(const std::string& name);

}  // namespace lumatoy::tool
