#pragma once
// Checks a level file the way an author wants it checked: every content error of the file with
// the index of the entry it is in, not only the first one the game would stop at, plus warnings
// for values the game silently ignores.

#include <string>
#include <vector>

namespace lumatoy {

struct LintIssue {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  /// Index in "SceneObjList", or -1 for the file itself.
  int entry = -1;
  std::string message;
  /// "Level_3.json: SceneObjList[4]: <message>".
  std::string Format(const std::string& source) const;
};

class LevelLint {
 public:
  static std::vector<LintIssue> CheckText(const std::string& text);
  /// An unreadable file is one error.
  static std::vector<LintIssue> CheckFile(const std::string& path);
  static bool HasErrors(const std::vector<LintIssue>& issues);
};

}  // namespace lumatoy
