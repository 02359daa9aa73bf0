#pragma once
// How far the content update is, for the loading screen: files done of files due and the bytes
// behind them, for the step running now (unpacking or downloading).

#include <cstdint>

namespace lumatoy {

struct UpdateProgress {
  enum class Step { None, Unpack, Download };
  Step step = Step::None;
  int32_t filesDone = 0;
  int32_t filesDue = 0;
  int64_t bytesDone = 0;
  int64_t bytesDue = 0;

  /// Share of the bytes done, 0..1 (files when no sizes are known).
  float ByteShare() const {
    if (bytesDue > 0)
      return static_cast<float>(bytesDone > bytesDue ? 1.0 : double(bytesDone) / bytesDue);
    return filesDue > 0 ? static_cast<float>(filesDone) / filesDue : 0.0f;
  }
};

}  // namespace lumatoy
