// A data table as an author or a download may leave it: parsed and checked, or a TableError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/language_hintnum_data.h"
#include "foundation/language_ui_data.h"
#include "foundation/level_num_data.h"

namespace {
template <class Table>
void Try(const std::string& text) {
  try {
    Table table(text);
    table.Check();
    for (const auto& [id, record] : table.m_ID_KEY) (void)table.GetKeyByID(id);
  } catch (const lumatoy::TableError&) {
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Try<lumatoy::Level_NumData>(text);
  Try<lumatoy::Language_hintnumData>(text);
  Try<lumatoy::Language_uiData>(text);
  return 0;
}
