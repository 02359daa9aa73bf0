#pragma once
// The per-level description "main_level_<n>.level.json": what a trick level needs beyond its
// grid. Every object is named by its path below the level's "level" node ("Text/Text[1]" is the
// second child called Text of the group Text); a path starting with "/" starts at the level's
// root ("/" is the root itself). Paths name objects as the grid builder made them, before any
// renaming of this description. See docs/levels.md for the format.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace lumatoy {

class LevelDescription {
 public:
  /// An extra object (engine template JSON) appended under `parent`.
  struct ObjectSpec {
    std::string place, parent;
    nlohmann::json object;
  };
  /// A change of an object the grid made: name, tag, active flag, transform keys, and fields
  /// of components it already has ({"Text": {"fontSize": 40}}).
  struct EditSpec {
    std::string place, target;
    std::optional<std::string> name, tag;
    std::optional<bool> active;
    nlohmann::json transform = nlohmann::json::object();
    nlohmann::json fields = nlohmann::json::object();
  };
  /// A component added by type name; `list` fills its "list" field with references.
  struct ComponentSpec {
    std::string place, target, type;
    nlohmann::json fields = nlohmann::json::object();
    std::optional<std::vector<std::string>> list;
  };
  /// A text object shown through the localization tables: kind 1 interface, 2 level, 3 hint.
  struct TextBinding {
    std::string place, target;
    std::optional<std::string> name;
    int kind = 2;
    int id = 0;
    bool canLine = false, canBestfit = false, dynamic = false;
  };
  /// A number lock: a row of wheels under `parent` at `position`, cloned from a hidden wheel.
  struct LockSpec {
    std::string place, parent = "Other";
    engine::Vec2 position;
  };

  /// The language table of a text kind: "Language_ui.txt" (1), "Language_level.txt" (2),
  /// "Language_hint.txt" (3); the game reads any other kind as an interface text.
  static const char* TextTableFile(int kind);

  /// Parses a description; LevelComposeError naming `source` and the JSON pointer.
  static LevelDescription Parse(const std::string& text, const std::string& source);
  static LevelDescription Load(const std::string& path);

  int level = 0;
  std::vector<ObjectSpec> objects;
  std::vector<EditSpec> edits;
  std::vector<ComponentSpec> components;
  std::vector<TextBinding> texts;
  std::optional<LockSpec> lock;
};

}  // namespace lumatoy
