#include "tools/tool/content_steps.h"

#include "tools/tool/content_build.h"

namespace lumatoy::tool {

void AddDefaultContentSteps(ContentBuild& build) {
  AddSettingsStep(build);
  AddTablesStep(build);
  AddFontStep(build);
  AddAudioStep(build);
  AddTemplatesStep(build);
  AddLevelFilesStep(build);
  AddTrickLevelsStep(build);
  AddFilmStep(build);
  // Steps that compose further templates go here, before the text check.
  AddTextCheckStep(build);
}

}  // namespace lumatoy::tool
