// A frame from the game server: any bytes must end in an envelope or a FrameError.
#include <cstddef>
#include <cstdint>

#include "net/envelope_queue.h"
#include "net/frame_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lumatoy::EnvelopeQueue queue;
  try {
    lumatoy::FrameCodec::ReadDataByte({data, size}, queue);
  } catch (const lumatoy::FrameError&) {
  }
  return 0;
}
