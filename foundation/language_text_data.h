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

  /// Every text needs all three languages. Not run when the game loads the table: a text that
  /// lacks one is logged where it is shown and the rest of the table stays usable.
  void Check() const override {
    for (const auto& [id, record] : m_ID_KEY)
      for (const char* column : {"Chinese", "OldChinese", "English"})
        if (!HasColumn(id, column))
          throw TableError(sourceName(), 0, "record [" + record + "] (ID " + std::to_string(id) + ") has no " + column + " text");
  }
};

}  // namespace lumatoy
