#include "startup/bundle_file.h"

#include <gtest/gtest.h>

#include "startup/template_payload.h"

namespace lumatoy {
namespace {

BundleAsset SampleAsset() {
  BundleAsset asset;
  asset.name = "main_level_1";
  asset.kind = BundleAssetKind::Template;
  asset.payload = {1, 2, 3, 250, 0, 7};
  return asset;
}

TEST(BundleFile, RoundTripKeepsNameKindAndPayload) {
  std::string error;
  auto decoded = DecodeBundle(EncodeBundle(SampleAsset()), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->name, "main_level_1");
  EXPECT_EQ(decoded->kind, BundleAssetKind::Template);
  EXPECT_EQ(decoded->payload, SampleAsset().payload);
}

TEST(BundleFile, EmptyPayloadAndEmptyNameRoundTrip) {
  BundleAsset asset;
  std::string error;
  auto decoded = DecodeBundle(EncodeBundle(asset), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_TRUE(decoded->name.empty());
  EXPECT_TRUE(decoded->payload.empty());
}

TEST(BundleFile, RejectsDamagedBytes) {
  const std::vector<uint8_t> good = EncodeBundle(SampleAsset());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  auto flip = [&](size_t at) { auto b = good; b[at] ^= 0x40; return b; };
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
  auto grown = good;
  grown.push_back(0);
  const Case cases[] = {
      {"empty", {}, "magic"},
      {"bad magic", flip(0), "magic"},
      {"other version", flip(8), "version"},
      {"unknown kind", flip(10), "kind"},
      {"reserved byte set", flip(11), "reserved"},
      {"truncated header", cut(16), "truncated"},
      {"truncated payload", cut(good.size() - 1), "length"},
      {"trailing byte", grown, "length"},
      {"payload bit flip", flip(good.size() - 2), "checksum"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeBundle(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

TEST(BundleFile, UnreadablePathsFailWithTheirName) {
  // A device never ends: it must be refused rather than read.
  for (const char* path : {"/nonexistent/Panel/mainpanel.bytes", "/dev/zero", "/tmp"}) {
    std::string error;
    EXPECT_FALSE(ReadBundleFile(path, error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST(TemplatePayload, RoundTripsAndRefusesWhatIsNoTemplate) {
  nlohmann::json deepTree = {{"name", "root"}};
  nlohmann::json* at = &deepTree;
  for (int i = 0; i < 100; ++i) at = &((*at)["children"] = {{{"name", "child"}}})[0];
  std::string error;
  auto decoded = DecodeTemplatePayload(EncodeTemplatePayload(deepTree), error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(*decoded, deepTree);

  // {"a": [[[...]]]}: a million nested arrays would overflow the stack of a recursive reader.
  std::vector<uint8_t> nested = {0xa1, 0x61, 'a'};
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

}  // namespace
}  // namespace lumatoy
