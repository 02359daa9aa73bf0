#pragma once
// A text table of the localization: one text per ID in each of the three languages. The three
// tables differ only in their file, so each is this template named by its file.

#include <string>

#include "foundation/base_data.h"

namespace lumatoy {

template <const char* FileName>
class LanguageTextData : public BaseData {
 public:
  LanguageTextData() { InitData(FileName); }
  /// Parses `text` instead of the packaged file (tools, tests).
  explicit LanguageTextData(const std::string& text) { LoadText(FileName, text); }

  const std::string& GetChinese(int id) const { return GetValue(id, "Chinese"); }
  const std::string& GetOldChinese(int id) const { return GetValue(id, "OldChinese"); }
  const std::string& GetEnglish(int id) const { return GetValue(id, "English"); }
};

}  // namespace lumatoy
