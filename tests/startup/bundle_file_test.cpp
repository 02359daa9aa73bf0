/*
 * Tests the bundle container and the template payload carried inside it. Bundles are encoded, or
 * assembled by hand where the encoder would not produce the fault wanted, then decoded and
 * compared. Refusals are checked by their message as well as by the empty result, so a case
 * rejected for the wrong reason fails. The payload tests cover round trips, nesting depth and
 * strict UTF-8.
 */
#include "startup/bundle_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "startup/support/content_fixture.h"
#include "startup/template_payload.h"

namespace lumatoy {
namespace {

using test::FormatOneBundle;
using test::HandMadeBundle;

// Position of the flags byte: the version starts at byte 8, the kind is at 10 and the flags follow
// at 11. In format 1 the same byte is reserved and must be zero.
constexpr size_t kFlagsAt = 11;

/// A payload that deflate shrinks a lot: a template's repetitive CBOR.
std::vector<uint8_t> RepetitivePayload() {
  nlohmann::json cells = nlohmann::json::array();
  // Lays the cells out in rows of 18: cell 37 gets X 1 and Y 2.
  for (int i = 0; i < 200; ++i) cells.push_back({{"name", "Cell"}, {"X", i % 18}, {"Y", i / 18}});
  return EncodeTemplatePayload({{"name", "main_level_1"}, {"children", cells}});
}

/// Bytes deflate cannot shrink.
std::vector<uint8_t> NoisePayload(size_t size) {
  std::vector<uint8_t> noise(size);
  uint32_t state = 12345;
  // A linear congruential generator with a fixed seed, so a run sees the same bytes as the last.
  // Unsigned arithmetic wraps by definition, and the top byte is used because the low bits of such
  // a generator repeat quickly.
  for (uint8_t& b : noise) b = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  return noise;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw) {
  // compressBound gives the worst-case size to allocate. compress2 then overwrites `size` with the
  // length really used, to which the buffer is cut.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> out(size);
  EXPECT_EQ(compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
  out.resize(size);
  return out;
}

TEST(BundleFile, EveryPayloadRoundTripsStoredOrDeflatedWhicheverIsSmaller) {
  struct Case {
    const char* what;
    std::string name;
    BundleAssetKind kind;
    std::vector<uint8_t> payload;
    BundlePacking packing;
    bool deflated;
  };
  // The last column is the expected flag. Smallest keeps noise and very short payloads stored,
  // since deflating would not make them smaller, while Stored leaves even a compressible template
  // as it is.
  const Case cases[] = {
      {"empty", "", BundleAssetKind::Bytes, {}, BundlePacking::Smallest, false},
      {"a few bytes",
       "jump",
       BundleAssetKind::Audio,
       {1, 2, 3, 250, 0, 7},
       BundlePacking::Smallest,
       false},
      {"noise", "hit", BundleAssetKind::Audio, NoisePayload(5000), BundlePacking::Smallest, false},
      {"a template", "main_level_1", BundleAssetKind::Template, RepetitivePayload(),
       BundlePacking::Smallest, true},
      {"a template kept stored", "main_level_2", BundleAssetKind::Template, RepetitivePayload(),
       BundlePacking::Stored, false},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = EncodeBundle({c.name, c.kind, c.payload}, c.packing);
    EXPECT_EQ(bytes[8], kBundleFormatVersion) << c.what;
    EXPECT_EQ(bytes[kFlagsAt], c.deflated ? kBundleDeflated : 0) << c.what;
    // Compares the whole bundle, header included, with the raw payload: it must be less than a
    // quarter of the size.
    if (c.deflated) EXPECT_LT(bytes.size() * 4, c.payload.size()) << c.what;
    std::string error;
    auto decoded = DecodeBundle(bytes, error);
    ASSERT_TRUE(decoded) << c.what << ": " << error;
    EXPECT_EQ(decoded->name, c.name) << c.what;
    EXPECT_EQ(decoded->kind, c.kind) << c.what;
    EXPECT_EQ(decoded->payload, c.payload) << c.what;
  }
}

TEST(BundleFile, FormatOneBundlesFromAnEarlierGameStillRead) {
  // Format 1 has no raw length or compression, so the payload must come back exactly as it was
  // stored.
  const std::vector<uint8_t> payload = RepetitivePayload();
  std::string error;
  auto decoded =
      DecodeBundle(FormatOneBundle("main_level_7", BundleAssetKind::Template, payload), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->name, "main_level_7");
  EXPECT_EQ(decoded->kind, BundleAssetKind::Template);
  EXPECT_EQ(decoded->payload, payload);
}

TEST(BundleFile, RejectsDamagedBytesOfEitherFormat) {
  const std::vector<uint8_t> good =
      EncodeBundle({"main_level_1", BundleAssetKind::Template, RepetitivePayload()});
  const std::vector<uint8_t> old = FormatOneBundle("old", BundleAssetKind::Bytes, {1, 2, 3, 4});
  // Takes the bundle by value, so `good` and `old` stay intact for the other rows. XOR flips just
  // the bits of the mask: with 0x01, version 2 becomes 3 and version 1 becomes 0.
  auto flip = [](std::vector<uint8_t> b, size_t at, uint8_t mask = 0x40) {
    b[at] ^= mask;
    return b;
  };
  auto cut = [](const std::vector<uint8_t>& b, size_t n) {
    return std::vector<uint8_t>(b.begin(), b.begin() + static_cast<long>(n));
  };
  auto grown = good;
  grown.push_back(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  // The header cut keeps 14 + 12 + 6 = 32 bytes, where 12 is the length of the name main_level_1;
  // it ends before the raw length is complete. One byte too few and one too many both break the
  // rule that the payload length must match exactly.
  const Case cases[] = {
      {"empty", {}, "magic"},
      {"bad magic", flip(good, 0), "magic"},
      {"a later version", flip(good, 8, 0x01), "version 3"},
      {"version 0", flip(old, 8, 0x01), "version 0"},
      {"unknown kind", flip(good, 10), "kind"},
      {"unknown flag", flip(good, kFlagsAt, 0x02), "flags"},
      {"format 1 with its reserved byte set", flip(old, kFlagsAt, 0x01), "reserved"},
      {"truncated header", cut(good, 16), "truncated"},
      {"format 2 header cut before the raw length", cut(good, 14 + 12 + 6), "truncated"},
      {"truncated payload", cut(good, good.size() - 1), "length"},
      {"trailing byte", grown, "length"},
      {"payload bit flip", flip(good, good.size() - 2), "checksum"},
      {"format 1 payload bit flip", flip(old, old.size() - 1), "checksum"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeBundle(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

TEST(BundleFile, ACompressedPayloadThatDoesNotInflateAsDeclaredIsRefusedWithItsOwnFault) {
  // Each stored payload carries a right checksum: the fault is in what it inflates to.
  const std::vector<uint8_t> raw = RepetitivePayload();
  const std::vector<uint8_t> stream = Deflate(raw);
  const uint32_t rawLength = static_cast<uint32_t>(raw.size());
  // Lets the stored bytes and the declared raw length disagree, which EncodeBundle has no
  // parameter for. The flags default to deflated; the last row passes 0 to declare the same bytes
  // uncompressed.
  auto made = [](const std::vector<uint8_t>& stored, uint32_t length,
                 uint8_t flags = kBundleDeflated) {
    return HandMadeBundle(2, flags, "main_level_1", BundleAssetKind::Template, stored, length);
  };
  std::vector<uint8_t> garbled = stream;
  // Starts at 2 because a zlib header is two bytes long.
  for (size_t i = 2; i < 40; ++i) garbled[i] = 0xff;  // the header stays, the blocks break
  std::vector<uint8_t> followed = stream;
  followed.push_back(0);
  // A 4 MiB run of zeros deflates to a few kilobytes: declared as 1,000 bytes, inflating
  // must stop there rather than grow to the whole run.
  const std::vector<uint8_t> bomb = Deflate(std::vector<uint8_t>(4u << 20, 0));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  // The declared length must be met exactly. One less leaves output over when the limit is
  // reached, one more leaves the finished stream a byte short, and bytes behind the stream are
  // refused too. Lengths above the payload limit are turned down for their size, starting with the
  // first value past it. An uncompressed payload has to declare its own stored length.
  const Case cases[] = {
      {"not a zlib stream", made(NoisePayload(300), rawLength), "corrupt"},
      {"broken blocks", made(garbled, rawLength), "corrupt"},
      {"cut short", made(std::vector<uint8_t>(stream.begin(), stream.end() - 20), rawLength),
       "truncated"},
      {"longer than declared", made(stream, rawLength - 1), "past its declared raw length"},
      {"far longer than declared", made(bomb, 1000), "past its declared raw length"},
      {"shorter than declared", made(stream, rawLength + 1), "not the declared"},
      {"bytes after the stream", made(followed, rawLength), "follow the end"},
      {"declared past the limit", made(stream, kMaxBundlePayloadBytes + 1), "over the limit"},
      {"declared 4 GiB", made(stream, 0xffffffffu), "over the limit"},
      {"uncompressed with another raw length", made(raw, rawLength + 1, 0), "uncompressed"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeBundle(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // The same helper with the true length decodes, so the rows above fail because of what each one
  // changed and not because of how the bundle was put together.
  auto fine = DecodeBundle(made(stream, rawLength), error);
  ASSERT_TRUE(fine) << error;
  EXPECT_EQ(fine->payload, raw);
}

TEST(BundleFile, UnreadablePathsFailWithTheirName) {
  // A device never ends: it must be refused rather than read.
  for (const char* path : {"/nonexistent/Panel/mainpanel.bytes", "/dev/zero", "/tmp"}) {
    // The paths stand for a missing file, an endless device and a directory. Two of them exist, so
    // checking for existence alone would not be enough.
    std::string error;
    EXPECT_FALSE(ReadBundleFile(path, error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST(TemplatePayload, RoundTripsAndRefusesWhatIsNoTemplate) {
  nlohmann::json deepTree = {{"name", "root"}};
  nlohmann::json* at = &deepTree;
  // Each turn hangs an array with one child under the current node and moves into that child. That
  // adds two levels of nesting, so this valid tree ends 200 levels below its root and must still
  // be accepted.
  for (int i = 0; i < 100; ++i) at = &((*at)["children"] = {{{"name", "child"}}})[0];
  std::string error;
  auto decoded = DecodeTemplatePayload(EncodeTemplatePayload(deepTree), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(*decoded, deepTree);

  // {"a": [[[...]]]}: a million nested arrays would overflow the stack of a recursive reader.
  std::vector<uint8_t> nested = {0xa1, 0x61, 'a'};
  // In CBOR, 0x81 opens an array of one element, and the 0xf6 after the run is the null in the
  // innermost one. The bytes are therefore well formed, and depth is the fault left to find.
  nested.insert(nested.end(), 1000000, 0x81);
  nested.push_back(0xf6);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expected;
  } cases[] = {
      {"not CBOR", {0xff, 0x00}, "not valid CBOR"},
      {"truncated", {0xa1, 0x61}, "not valid CBOR"},
      {"an array", EncodeTemplatePayload(nlohmann::json::array({1})), "does not hold an object"},
      {"nested too deep", nested, "deeper than"},
      // {"name": "\xff"}: a CBOR text string that is not UTF-8
      {"text not UTF-8", {0xa1, 0x64, 'n', 'a', 'm', 'e', 0x61, 0xff}, "not UTF-8"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeTemplatePayload(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

TEST(TemplatePayload, TextIsAcceptedExactlyWhenItIsWellFormedUtf8) {
  // {"name": <text>} and {<text>: 1} as CBOR, with the text's bytes as they stand.
  auto asValue = [](const std::string& text) {
    // 0x78 introduces a text whose length follows in one byte, so these helpers suit texts of up
    // to 255 bytes. The text is copied unchecked, which lets invalid UTF-8 through to the decoder.
    std::vector<uint8_t> b = {0xa1, 0x64, 'n',  'a',
                              'm',  'e',  0x78, static_cast<uint8_t>(text.size())};
    b.insert(b.end(), text.begin(), text.end());
    return b;
  };
  auto asKey = [](const std::string& text) {
    std::vector<uint8_t> b = {0xa1, 0x78, static_cast<uint8_t>(text.size())};
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0x01);
    return b;
  };
  // Two rows bracket the upper end of Unicode: f4 8f bf bf is U+10FFFF and valid, f4 90 80 80
  // would be U+110000 and is not. Overlong forms spell a character in more bytes than needed, such
  // as c0 af for the slash 0x2f, and ed a0 80 would be the surrogate U+D800.
  const struct {
    const char* what;
    std::string text;
    bool valid;
  } cases[] = {
      {"ASCII", "Level 12", true},
      {"two, three and four bytes", "\xc3\xa9 \xe5\x85\xb3\xe5\x8d\xa1 \xf0\x9f\x92\xa1", true},
      {"the last code point", "\xf4\x8f\xbf\xbf", true},
      {"a lone continuation byte", "a\x80", false},
      {"overlong slash", "\xc0\xaf", false},
      {"overlong three bytes", "\xe0\x80\xaf", false},
      {"a surrogate", "\xed\xa0\x80", false},
      {"past U+10FFFF", "\xf4\x90\x80\x80", false},
      {"cut short", "\xe5\x85", false},
      {"a broken second continuation", "\xe5\x85\x41", false},
  };
  for (const auto& c : cases) {
    // Object keys have to pass the same check as values, so the text is tried in both places.
    for (const auto& bytes : {asValue(c.text), asKey(c.text)}) {
      std::string error;
      EXPECT_EQ(DecodeTemplatePayload(bytes, error).has_value(), c.valid)
          << c.what << ": " << error;
      if (!c.valid)
        EXPECT_NE(error.find("not UTF-8"), std::string::npos) << c.what << ": " << error;
    }
  }
}

}  // namespace
}  // namespace lumatoy
