#pragma once
// Composes the template of one trick level: the grid builder makes the level's hierarchy from
// its level file, the template is written from it, and the level's description adds what the
// grid cannot say (extra objects, edits, trick components with their references, text
// bindings, the number lock). The result is checked by building it once, inactive, against the
// component registry, so a field or reference error surfaces here rather than in the game.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "level/authoring/level_description.h"

namespace engine {
class ComponentRegistry;
}

namespace lumatoy {

class BaseData;

struct LevelComposerSettings {
  /// The folder of the builder templates (content/editor).
  std::string editorRoot;
  /// The folder holding the level files "Level_<n>.json".
  std::string levelFolder;
  /// Adds every component the game registers (trick components not built yet are absent).
  std::function<void(engine::ComponentRegistry&)> registerComponents;
  /// The language tables by text kind (1, 2, 3); a bound text takes its English text from its
  /// table as the initial content and must exist there. Kinds without a table are not checked.
  std::map<int, const BaseData*> textTables;
};

class LevelComposer {
 public:
  explicit LevelComposer(LevelComposerSettings settings) : m_Settings(std::move(settings)) {}

  /// The template document of main_level_<level>; LevelComposeError naming the level file or
  /// the description (`descriptionSource`) and the place.
  nlohmann::json Compose(int level, const LevelDescription& description,
                         const std::string& descriptionSource) const;

  /// "main_level_<level>".
  static std::string TemplateName(int level);

 private:
  LevelComposerSettings m_Settings;
};

}  // namespace lumatoy
