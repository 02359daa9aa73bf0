/*
 * Assembles a zip archive in one pass over the items. Each item's local header, name and data go
 * straight into the archive, while its central directory record collects in a second string that
 * is appended afterwards. The end record then gives the count, size and position of that
 * directory. Sizes and offsets are written in 32 bits and counts in 16, which suits small
 * archives.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace testing_support {

namespace {
void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}
// Low half first, and Put16 writes the low byte first, so 0x04034b50 goes out as 50 4b 03 04 on
// every host.
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  // Negative window bits give a bare deflate stream without zlib's header and checksum, as zip
  // entries require.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    throw std::runtime_error("deflateInit2");
  // Room for the worst case lets a single Z_FINISH call do the whole job; the string is then cut
  // to the bytes written. Empty input still packs to a few bytes.
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// The fields shared by the local header and the central directory record.
void PutCommon(std::string& out, const ZipItem& item, const std::string& packed) {
  Put16(out, 20);  // version needed
  Put16(out, 0);   // flags
  Put16(out, item.deflate ? 8 : 0);
  Put32(out, 0);  // time and date
  // The CRC is taken over the unpacked bytes, also for a deflated item. The packed size comes
  // before the unpacked one.
  Put32(out, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(item.data.data()),
                                         static_cast<uInt>(item.data.size()))));
  Put32(out, static_cast<uint32_t>(packed.size()));
  Put32(out, static_cast<uint32_t>(item.data.size()));
  Put16(out, static_cast<uint32_t>(item.name.size()));
  Put16(out, 0);  // extra length
}
}  // namespace

std::string MakeZip(const std::vector<ZipItem>& items, const std::string& comment) {
  std::string archive, central;
  for (const ZipItem& item : items) {
    std::string packed = item.deflate ? RawDeflate(item.data) : item.data;
    // Taken before the local header is appended, because the central record must point at the
    // header's start. After a stored item with a 1-byte name and 1 byte of data, the next offset
    // is 30 + 1 + 1 = 32.
    uint32_t offset = static_cast<uint32_t>(archive.size());
    Put32(archive, 0x04034b50);
    PutCommon(archive, item, packed);
    archive += item.name + packed;
    Put32(central, 0x02014b50);
    Put16(central, 20);  // made by
    PutCommon(central, item, packed);
    Put16(central, 0);  // comment length
    Put32(central, 0);  // disk, internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, offset);
    central += item.name;
  }
  uint32_t centralOffset = static_cast<uint32_t>(archive.size());
  archive += central;
  Put32(archive, 0x06054b50);
  Put32(archive, 0);  // disk numbers
  // Written twice: entries on this disk, then entries in total.
  Put16(archive, static_cast<uint32_t>(items.size()));
  Put16(archive, static_cast<uint32_t>(items.size()));
  Put32(archive, static_cast<uint32_t>(central.size()));
  Put32(archive, centralOffset);
  Put16(archive, static_cast<uint32_t>(comment.size()));
  return archive + comment;
}

}  // namespace testing_support
