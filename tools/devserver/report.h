#pragma once
// `lumatoy-devserver report`: the event log's reports by kind and the level funnel.

#include <ostream>
#include <string>

#include "tools/devserver/store.h"

namespace lumatoy::devserver {

/// Writes both tables from `store`.
void WriteReport(Store& store, std::ostream& out);
/// Opens the database of `dataDir` read-only and writes the report; the exit code.
int PrintReport(const std::string& dataDir, std::ostream& out);

}  // namespace lumatoy::devserver
