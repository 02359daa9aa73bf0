/*
 * Turns byte arrays into gzip streams and back through zlib, reporting failures as GZipError.
 * Compress() reserves room for the worst case and finishes in a single deflate call. Decompress()
 * does not know its output size ahead, so it inflates into a small chunk and appends until the
 * stream ends or the limit is passed.
 */
#include "foundation/util/gzip_helper.h"

#include <zlib.h>

#include <climits>
#include <string>

namespace lumatoy {
namespace {

constexpr int kGzipWindow = 15 + 16;  // 32 KiB window, gzip header and trailer
constexpr size_t kChunk = 1024;

std::string ZMessage(const z_stream& stream, int code) {
  return stream.msg ? stream.msg : ("zlib error " + std::to_string(code));
}

/// An inflate stream that is always ended, whichever way Decompress leaves.
struct Inflater {
  Inflater() {
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) throw GZipError("gunzip: cannot start the decompressor");
  }
  ~Inflater() { inflateEnd(&stream); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  // Zeroed so that zlib falls back to its default allocator and sees no input at initialisation.
  z_stream stream{};
};

}  // namespace

std::vector<uint8_t> GZipHelper::Compress(std::span<const uint8_t> rawData) {
  // zlib counts input in a 32-bit uInt, and a larger size would be cut by the cast below.
  if (rawData.size() > UINT_MAX) throw GZipError("gzip: input too large");
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw GZipError("gzip: cannot start the compressor");
  // The bound depends on the stream's settings, so it is asked for after deflateInit2; with this
  // much room one Z_FINISH call can complete.
  std::vector<uint8_t> out(deflateBound(&stream, uLong(rawData.size())));
  stream.next_in = const_cast<Bytef*>(rawData.data());
  stream.avail_in = uInt(rawData.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  int code = deflate(&stream, Z_FINISH);
  size_t written = stream.total_out;
  deflateEnd(&stream);
  // Checked after deflateEnd, so that this throw does not leak the compressor's state.
  if (code != Z_STREAM_END) throw GZipError("gzip: compression failed");
  out.resize(written);
  return out;
}

std::vector<uint8_t> GZipHelper::Decompress(std::span<const uint8_t> zippedData, size_t maxOutput) {
  if (zippedData.size() > UINT_MAX) throw GZipError("gunzip: input too large");
  if (zippedData.empty()) throw GZipError("gunzip: empty input");  // zlib must not see a null buffer
  Inflater inflater;
  z_stream& stream = inflater.stream;
  stream.next_in = const_cast<Bytef*>(zippedData.data());
  stream.avail_in = uInt(zippedData.size());
  std::vector<uint8_t> out;
  uint8_t chunk[kChunk];
  for (int code = Z_OK; code != Z_STREAM_END;) {
    stream.next_out = chunk;
    stream.avail_out = kChunk;
    code = inflate(&stream, Z_NO_FLUSH);
    // The output chunk is fresh on each pass, so a lack of progress means the input has run out.
    if (code == Z_BUF_ERROR) throw GZipError("gunzip: truncated gzip stream");
    if (code != Z_OK && code != Z_STREAM_END) throw GZipError("gunzip: " + ZMessage(stream, code));
    size_t produced = kChunk - stream.avail_out;
    // Tested before the append, so output equal to the limit passes: with a limit of 1024 a full
    // first chunk is kept and one more byte throws.
    if (out.size() + produced > maxOutput)
      throw GZipError("gunzip: output passes the limit of " + std::to_string(maxOutput) + " bytes");
    out.insert(out.end(), chunk, chunk + produced);
    // zlib can report progress without output once the input is used up: the stream is cut.
    if (code == Z_OK && produced == 0 && stream.avail_in == 0) throw GZipError("gunzip: truncated gzip stream");
  }
  return out;
}

}  // namespace lumatoy
