#pragma once
// Time limits and retries of the content update. Every fetch ends: a server that never answers
// fails at its time limit, a failed file is tried again after a growing wait and then left for
// the next start, so the update always completes.

#include <cstdint>

namespace lumatoy {

struct DownloadLimits {
  double connectSeconds = 5;
  /// The server's version file (small).
  double versionSeconds = 10;
  /// One content file: this much plus `secondsPerMiB` for each MiB it is listed with.
  double fileSeconds = 20;
  double secondsPerMiB = 10;
  /// Tries of one file before it is left for the next start.
  int attempts = 3;
  /// Wait before the second try; each later wait doubles it.
  float firstRetryWait = 1.0f;
  /// Largest version file read (the package's, the local one or the server's).
  std::uint64_t maxVersionFileBytes = 4ull << 20;
  /// Largest single packaged file copied while unpacking.
  std::uint64_t maxPackagedFileBytes = 256ull << 20;
};

}  // namespace lumatoy
