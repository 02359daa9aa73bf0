/*
 * Checks that GZipHelper restores what it compressed, refuses damaged or oversized streams, and
 * agrees with the system's gzip command in both directions. The inputs come mostly from a seeded
 * generator, so a failure repeats with the same bytes.
 */
#include "foundation/util/gzip_helper.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/util/support/temp_dir.h"

namespace lumatoy {
namespace {

std::vector<uint8_t> RandomBytes(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(size);
  for (auto& b : out) b = uint8_t(rng());
  return out;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

TEST(GZipHelperTest, CompressThenDecompressReturnsTheSameBytes) {
  // Covers empty and one-byte input, both sides of 1024 and a large block. The size doubles as the
  // seed.
  for (size_t size : {size_t(0), size_t(1), size_t(1023), size_t(1024), size_t(1025), size_t(300000)}) {
    auto raw = RandomBytes(size, unsigned(size));
    auto zipped = GZipHelper::Compress(raw);
    ASSERT_GE(zipped.size(), 18u);  // header and trailer of RFC 1952
    EXPECT_EQ(zipped[0], 0x1F);
    EXPECT_EQ(zipped[1], 0x8B);
    EXPECT_EQ(GZipHelper::Decompress(zipped), raw) << size;
  }
}

TEST(GZipHelperTest, DecompressRejectsWhatIsNotACompleteGzipStream) {
  auto zipped = GZipHelper::Compress(RandomBytes(5000, 7));
  auto truncated = zipped;
  // The gzip trailer is a 4-byte checksum followed by a 4-byte length, so this cut removes exactly
  // the length.
  truncated.resize(zipped.size() - 4);  // trailer cut off
  auto corrupt = zipped;
  // The length is little-endian, so the last byte is its highest: 5000 turns into a value above
  // four billion.
  corrupt[zipped.size() - 1] ^= 0xFF;  // length in the trailer no longer matches
  const std::vector<uint8_t> inputs[] = {{}, Bytes("plain text, not gzip"), {0x1F, 0x8B}, truncated, corrupt};
  for (const auto& input : inputs) EXPECT_THROW(GZipHelper::Decompress(input), GZipError);
}

TEST(GZipHelperTest, DecompressStopsAtTheOutputLimit) {
  // The limit is inclusive: one byte more than kDefaultMaxOutput throws, and after pop_back
  // exactly that many bytes pass.
  std::vector<uint8_t> zeros(GZipHelper::kDefaultMaxOutput + 1, 0);
  auto bomb = GZipHelper::Compress(zeros);
  ASSERT_LT(bomb.size(), 4096u);  // small enough to fit in one received frame
  EXPECT_THROW(GZipHelper::Decompress(bomb), GZipError);
  zeros.pop_back();
  EXPECT_EQ(GZipHelper::Decompress(GZipHelper::Compress(zeros)).size(), GZipHelper::kDefaultMaxOutput);
  // A limit given by the caller follows the same rule: 2000 bytes do not fit into 1999.
  EXPECT_THROW(GZipHelper::Decompress(GZipHelper::Compress(RandomBytes(2000, 1)), 1999), GZipError);
}

TEST(GZipHelperTest, StreamsAreReadableByTheSystemGzip) {
  test::TempDir dir;
  auto raw = RandomBytes(70000, 3);
  auto zipped = GZipHelper::Compress(raw);
  EXPECT_EQ(test::RunWithInput("gzip -d -c", Text(zipped), dir), Text(raw));
  std::string systemZipped = test::RunWithInput("gzip -c", Text(raw), dir);
  EXPECT_EQ(GZipHelper::Decompress(Bytes(systemZipped)), raw);
}

}  // namespace
}  // namespace lumatoy
