#pragma once
// The platform tests' name for the shared fresh-folder-per-test helper.

#include "support/temp_dir.h"

namespace testing_support {
using lumatoy::test::TempDir;
}  // namespace testing_support
