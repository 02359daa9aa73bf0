/*
 * Recognises a WAV, Ogg Vorbis or MP3 file by its leading bytes and works out rate, channels and
 * length from the headers alone, without decoding samples. ProbeAudio resets the result, picks a
 * format and hands over to one prober, which completes the info or sets the error. The probers
 * share little-endian readers that rely on the caller for range checks. After a failure the info
 * may be partly filled, so it counts only when the result is true.
 */
#include "engine/audio/audio_info.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

using Bytes = std::span<const uint8_t>;

// Does no bounds check: the four bytes from at must lie within b. Widening before the shift keeps
// a top byte of 0x80 or more out of the sign bit of int.
uint32_t ReadLe32(Bytes b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}
uint16_t ReadLe16(Bytes b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
bool HasTag(Bytes b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// ---- WAV ------------------------------------------------------------------------------------

bool ProbeWav(Bytes b, AudioInfo& info, std::string& error) {
  bool haveFormat = false;
  uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    uint32_t size = ReadLe32(b, at + 4);
    size_t body = at + 8;
    size_t available = b.size() - body;
    if (HasTag(b, at, "fmt ")) {
      // size is what the chunk claims and available is what the file holds; both must cover the 16
      // bytes of fields read from here.
      if (size < 16 || available < 16) return error = "WAV format chunk is too short", false;
      uint16_t tag = ReadLe16(b, body);
      if (tag != 1 && tag != 3 && tag != 0xFFFE)
        return error = "WAV encoding " + std::to_string(tag) + " is not PCM", false;
      info.channels = ReadLe16(b, body + 2);
      info.frequency = static_cast<int>(ReadLe32(b, body + 4));
      byteRate = ReadLe32(b, body + 8);
      if (info.channels < 1 || info.channels > 8 || info.frequency < 1000 ||
          info.frequency > 384000 || byteRate == 0)
        return error = "WAV format chunk has impossible values", false;
      haveFormat = true;
    } else if (HasTag(b, at, "data")) {
      if (!haveFormat) return error = "WAV data chunk comes before its format chunk", false;
      // Streamed files leave the size open; what is there is what plays.
      size_t dataSize = size > available ? available : size;
      // With 352800 data bytes at 176400 bytes per second this gives 2.0 seconds. byteRate is
      // non-zero here because the format chunk has been accepted.
      info.lengthSeconds = static_cast<double>(dataSize) / byteRate;
      return true;
    }
    if (size > available) break;
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk";
  return false;
}

// ---- Ogg Vorbis -----------------------------------------------------------------------------

uint32_t OggCrc(Bytes page) {
  // Built once, on the first call. Entry i is the result of shifting byte i through eight bit
  // steps, so the loop below can take a whole byte at a time.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < page.size(); ++i) {
    uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the CRC field counts as zero
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

/// Length of the Ogg page at `at` (header and body), or 0 when it is not a sound page.
size_t OggPageSize(Bytes b, size_t at, std::string& error) {
  if (at + 27 > b.size() || !HasTag(b, at, "OggS") || b[at + 4] != 0)
    return error = "Ogg page header is damaged", 0;
  size_t segments = b[at + 26];
  if (at + 27 + segments > b.size()) return error = "Ogg page is truncated", 0;
  size_t body = 0;
  // The segment table holds one length byte per segment: entries 255, 255 and 10 give a body of
  // 520 and a page of 27 + 3 + 520 = 550 bytes.
  for (size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
  size_t total = 27 + segments + body;
  if (at + total > b.size()) return error = "Ogg page is truncated", 0;
  if (OggCrc(b.subspan(at, total)) != ReadLe32(b, at + 22))
    return error = "Ogg page checksum does not match", 0;
  return total;
}

bool ProbeOgg(Bytes b, AudioInfo& info, std::string& error) {
  std::string pageError;
  size_t first = OggPageSize(b, 0, pageError);
  if (first == 0) return error = pageError, false;
  // The first packet starts right after the segment table. The 16 bytes required of it reach to
  // the end of the sample rate, the last field read below.
  size_t packet = 27 + b[26];
  if (first < packet + 16 || b[packet] != 1 || !HasTag(b, packet + 1, "vorbis"))
    return error = "Ogg stream is not Vorbis audio", false;
  info.channels = b[packet + 11];
  info.frequency = static_cast<int>(ReadLe32(b, packet + 12));
  if (info.channels < 1 || info.frequency < 1000 || info.frequency > 384000)
    return error = "Vorbis header has impossible values", false;
  uint32_t serial = ReadLe32(b, 14);
  int64_t lastGranule = 0;
  // Starts again at the first page and checks the checksum of each one, so damage further in also
  // refuses the file. A valid page is at least 27 bytes long, so the walk moves forward.
  for (size_t at = 0; at < b.size();) {
    size_t size = OggPageSize(b, at, pageError);
    if (size == 0) return error = pageError, false;
    uint64_t granule = uint64_t(ReadLe32(b, at + 6)) | uint64_t(ReadLe32(b, at + 10)) << 32;
    // A granule of all ones marks a page on which no packet ends, and other serials belong to
    // other streams; neither may replace the sample position that the length is taken from.
    if (ReadLe32(b, at + 14) == serial && granule != ~0ull)
      lastGranule = static_cast<int64_t>(granule);
    at += size;
  }
  info.lengthSeconds = static_cast<double>(lastGranule) / info.frequency;
  return true;
}

// ---- MP3 ------------------------------------------------------------------------------------

struct MpegFrame {
  size_t size = 0;
  int samples = 0, frequency = 0, channels = 0;
};

/// Decodes the MPEG audio frame header at `at`; size 0 when there is none.
MpegFrame ReadMpegFrame(Bytes b, size_t at) {
  static const int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // v1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // v1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // v1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // v2 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};         // v2 layer II/III
  static const int kRates[3] = {44100, 48000, 32000};
  MpegFrame f;
  if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return f;
  int version = (b[at + 1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  // The two layer bits count downwards: 3 is layer I, 1 is layer III, and the reserved 0 becomes
  // 4, which is refused below.
  int layer = 4 - ((b[at + 1] >> 1) & 3);
  int bitrateIndex = b[at + 2] >> 4, rateIndex = (b[at + 2] >> 2) & 3;
  int padding = (b[at + 2] >> 1) & 1;
  if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
    return f;  // reserved values, or free format which has no frame size in the header
  bool v1 = version == 3;
  int row = v1 ? layer - 1 : (layer == 1 ? 3 : 4);
  int bitrate = kBitrates[row][bitrateIndex] * 1000;
  // The table holds the MPEG 1 rates; version 2 halves them and 2.5 quarters them, so 44100
  // becomes 22050 or 11025.
  f.frequency = kRates[rateIndex] >> (v1 ? 0 : version == 2 ? 1 : 2);
  f.channels = (b[at + 3] >> 6) == 3 ? 1 : 2;
  if (layer == 1) {
    f.samples = 384;
    f.size = static_cast<size_t>((12 * bitrate / f.frequency + padding) * 4);
  } else {
    f.samples = (layer == 3 && !v1) ? 576 : 1152;
    // For MPEG 1 layer III at 128 kbit/s and 44100 Hz, 144 * 128000 / 44100 truncates to 417
    // bytes, or 418 with padding. Dividing the samples by 8 is exact for both 576 and 1152.
    f.size = static_cast<size_t>(f.samples / 8 * bitrate / f.frequency + padding);
  }
  return f;
}

size_t SkipId3v2(Bytes b) {
  if (!HasTag(b, 0, "ID3") || b.size() < 10) return 0;
  // Seven bits count in each size byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the audio starts at
  // 267, or at 277 with a footer.
  size_t size = size_t(b[6] & 0x7F) << 21 | size_t(b[7] & 0x7F) << 14 |
                size_t(b[8] & 0x7F) << 7 | size_t(b[9] & 0x7F);
  size_t footer = (b[5] & 0x10) ? 10 : 0;
  return 10 + size + footer;
}

bool ProbeMp3(Bytes b, AudioInfo& info, std::string& error) {
  size_t at = SkipId3v2(b);
  int64_t samples = 0;
  int frames = 0;
  while (at < b.size()) {
    MpegFrame f = ReadMpegFrame(b, at);
    if (f.size == 0 || at + f.size > b.size()) break;  // trailing tags or a cut last frame
    if (frames == 0) {
      info.frequency = f.frequency;
      info.channels = f.channels;
    } else if (f.frequency != info.frequency) {
      // A change of rate ends the count, since the length divides the samples by a single
      // frequency.
      break;
    }
    samples += f.samples;
    ++frames;
    at += f.size;
  }
  if (frames == 0) return error = "MP3 file has no complete MPEG audio frame", false;
  info.lengthSeconds = static_cast<double>(samples) / info.frequency;
  return true;
}

bool LooksLikeMp3(Bytes b) {
  return HasTag(b, 0, "ID3") || ReadMpegFrame(b, 0).size > 0;
}

}  // namespace

const char* AudioFormatName(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav: return "WAV";
    case AudioFormat::OggVorbis: return "Ogg Vorbis";
    case AudioFormat::Mp3: return "MP3";
  }
  return "?";
}

bool ProbeAudio(Bytes bytes, AudioInfo& info, std::string& error) {
  info = AudioInfo{};
  if (bytes.size() >= 12 && HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) {
    info.format = AudioFormat::Wav;
    return ProbeWav(bytes, info, error);
  }
  if (HasTag(bytes, 0, "OggS")) {
    info.format = AudioFormat::OggVorbis;
    return ProbeOgg(bytes, info, error);
  }
  // The loosest match is tried last: a few header bits can look like an MPEG frame by chance,
  // while the other two formats have four-letter tags.
  if (LooksLikeMp3(bytes)) {
    info.format = AudioFormat::Mp3;
    return ProbeMp3(bytes, info, error);
  }
  error = bytes.empty() ? "no bytes" : "not a WAV, Ogg Vorbis or MP3 file";
  return false;
}

}  // namespace engine
