#pragma once
// The text table "Language_level.txt": one text per ID in each of the three languages.

#include <string>

#include "foundation/base_data.h"

namespace lumatoy {

class Language_levelData : public BaseData {
 public:
  Language_levelData() { InitData("Language_level.txt"); }
  /// Parses `text` instead of the packaged file (tools, tests).
  explicit Language_levelData(const std::string& text) { LoadText("Language_level.txt", text); }

  const std::string& GetChinese(int id) const { return GetValue(id, "Chinese"); }
  const std::string& GetOldChinese(int id) const { return GetValue(id, "OldChinese"); }
  const std::string& GetEnglish(int id) const { return GetValue(id, "English"); }
};

}  // namespace lumatoy
