#pragma once
// "Language_hintnum.txt": per trick level (the ID is the level number), the hint text numbers.

#include <optional>
#include <string>
#include <vector>

#include "foundation/base_data.h"

namespace lumatoy {

class Language_hintnumData : public BaseData {
 public:
  Language_hintnumData() {
    InitData("Language_hintnum.txt");
    Check();
  }
  /// Parses `text` instead of the packaged file (tools, tests).
  explicit Language_hintnumData(const std::string& text) {
    LoadText("Language_hintnum.txt", text);
    Check();
  }

  void Check() const override {
    for (const auto& [id, record] : m_ID_KEY) {
      try {
        GetHints(id);
      } catch (const TableError& e) {
        throw TableError(sourceName(), 0, "record [" + record + "] (ID " + std::to_string(id) + "): " + e.message());
      }
    }
  }

  /// No list when the column is empty.
  std::optional<std::vector<int>> GetHints(int id) const { return GetIntArray(GetValue(id, "Hints")); }
};

}  // namespace lumatoy
