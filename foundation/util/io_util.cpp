/*
 * Reads text files as UTF-8 and writes them through an atomic write. GetFileText() chooses the
 * decoding from the first bytes: a UTF-8 mark is stripped, a UTF-16 mark leads to Utf16ToUtf8(),
 * and bytes without a mark are returned unchanged and unchecked. A missing file reads as empty
 * text, while a directory, a failed read or a failed write throws IOError.
 */
#include "foundation/util/io_util.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/file_system.h"

namespace lumatoy {
namespace {

// The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2 82
// AC. Surrogates are not filtered here, so the caller replaces them first.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// UTF-16 text after its byte-order mark; unpaired surrogates become U+FFFD as a reader would show.
std::string Utf16ToUtf8(const std::string& bytes, size_t start, bool bigEndian, const std::string& path) {
  // Units are read in pairs of bytes; an odd count would pair the last byte with one past the
  // text.
  if ((bytes.size() - start) % 2 != 0) throw IOError("UTF-16 file has an odd byte count: " + path);
  auto unit = [&](size_t i) -> uint32_t {
    auto a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
    return bigEndian ? (uint32_t(a) << 8 | b) : (uint32_t(b) << 8 | a);
  };
  std::string out;
  for (size_t i = start; i < bytes.size(); i += 2) {
    uint32_t cp = unit(i);
    // The size test makes sure a whole second unit follows. A high surrogate at the very end falls
    // to the branch below.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
      uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        // Each half gives ten bits: D83D DE00 is 0x10000 + 0xF400 + 0x200 = U+1F600.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        // The index is not advanced here, so the unit after the unpaired one is still decoded by
        // itself.
        cp = 0xFFFD;
      }
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

constexpr std::uint64_t kMaxTextFileBytes = 256ull << 20;

}  // namespace

std::string IOUtil::GetFileText(const std::string& filePath) {
  if (!engine::FileSystem::Exists(filePath)) return "";
  if (engine::FileSystem::IsDirectory(filePath)) throw IOError("not a file: " + filePath);
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(filePath, kMaxTextFileBytes);
  if (!text.ok()) throw IOError(text.error);
  std::string bytes = std::move(text.value);
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return Utf16ToUtf8(bytes, 2, false, filePath);
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return Utf16ToUtf8(bytes, 2, true, filePath);
  return bytes;
}

void IOUtil::CreateTextFile(const std::string& filePath, const std::string& content) {
  if (engine::FileSystem::IsDirectory(filePath)) throw IOError("not a file: " + filePath);
  engine::FileStatus status = engine::FileSystem::WriteAtomic(filePath, std::string_view(content));
  if (!status.ok()) throw IOError("cannot write " + filePath + ": " + status.error);
}

}  // namespace lumatoy
