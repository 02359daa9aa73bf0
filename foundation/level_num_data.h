#pragma once
// "Level_Num.txt": the number puzzles of the trick levels (level, symbol type, shown numbers
// and the answer).

#include <optional>
#include <string>
#include <vector>

#include "foundation/base_data.h"

namespace lumatoy {

class Level_NumData : public BaseData {
 public:
  Level_NumData() {
    InitData("Level_Num.txt");
    Check();
  }
  /// Parses `text` instead of the packaged file (tools, tests).
  explicit Level_NumData(const std::string& text) {
    LoadText("Level_Num.txt", text);
    Check();
  }

  /// Every record needs a level, a symbol type (0 digits, 1 letters) and at least one wheel
  /// position inside the symbol set; the answer is optional (some levels make it at run time).
  void Check() const override;

  int GetLevel(int id) const { return GetInt(GetValue(id, "Level")); }
  int GetType(int id) const { return GetInt(GetValue(id, "Type")); }
  std::optional<std::vector<int>> GetNums(int id) const { return GetIntArray(GetValue(id, "Nums")); }
  std::optional<std::vector<int>> GetAns(int id) const { return GetIntArray(GetValue(id, "Ans")); }
};

}  // namespace lumatoy
