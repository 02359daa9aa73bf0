#pragma once
// The text table "Language_hint.txt": one text per ID in each of the three languages.

#include <string>

#include "foundation/base_data.h"

namespace lumatoy {

class Language_hintData : public BaseData {
 public:
  Language_hintData() { InitData("Language_hint.txt"); }
  /// Parses `text` instead of the packaged file (tools, tests).
  explicit Language_hintData(const std::string& text) { LoadText("Language_hint.txt", text); }

  const std::string& GetChinese(int id) const { return GetValue(id, "Chinese"); }
  const std::string& GetOldChinese(int id) const { return GetValue(id, "OldChinese"); }
  const std::string& GetEnglish(int id) const { return GetValue(id, "English"); }
};

}  // namespace lumatoy
