/*
 * Validates the number-puzzle table and stops at the first bad record with a TableError that names
 * the record and its ID.
 */
#include "foundation/level_num_data.h"

namespace lumatoy {

namespace {
// Type 0 allows positions 0 to 9 and any other type 0 to 25, so Check() refuses types besides 0
// and 1 before asking.
int SymbolCount(int type) { return type == 0 ? 10 : 26; }
}  // namespace

void Level_NumData::Check() const {
  for (const auto& [id, record] : m_ID_KEY) {
    const std::string where = "record [" + record + "] (ID " + std::to_string(id) + "): ";
    try {
      GetLevel(id);
      int type = GetType(id);
      if (type != 0 && type != 1) throw TableError(sourceName(), 0, "Type must be 0 (digits) or 1 (letters)");
      std::optional<std::vector<int>> nums = GetNums(id);
      if (!nums || nums->empty()) throw TableError(sourceName(), 0, "Nums lists no wheel");
      for (int n : *nums)
        if (n < 0 || n >= SymbolCount(type)) throw TableError(sourceName(), 0, "Nums holds " + std::to_string(n) + ", outside the symbol set");
      if (HasColumn(id, "Ans")) GetAns(id);
    } catch (const TableError& e) {
      // Only the bare message is carried over; what() would repeat the file name.
      throw TableError(sourceName(), 0, where + e.message());
    }
  }
}

}  // namespace lumatoy
