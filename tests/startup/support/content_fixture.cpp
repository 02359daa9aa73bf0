/*
 * Makes bundle bytes for loader tests and sets up the engine they run in. HandMadeBundle writes
 * the layout itself, so a reader can be tested on bytes the encoder had no part in, while
 * TemplateBundle goes through the real encoder. The AssetMgr switches are class-wide and outlive
 * the engine, so the constructor and the destructor both set them.
 */
#include "startup/support/content_fixture.h"

#include <zlib.h>

#include "startup/asset_mgr.h"
#include "startup/startup_components.h"
#include "startup/template_payload.h"

namespace lumatoy::test {

namespace {
// Puts the lowest byte first: 0x0102 in 2 bytes becomes 02 01. Bits above the given width are
// dropped; `bytes` may be at most 4, the width of the value.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> HandMadeBundle(uint16_t version, uint8_t flags, const std::string& name,
                                    BundleAssetKind kind, const std::vector<uint8_t>& stored,
                                    uint32_t rawLength) {
  std::vector<uint8_t> out = {'L', 'T', 'B', 'U', 'N', 'D', 'L', 'E'};
  PutLittleEndian(out, version, 2);
  out.push_back(static_cast<uint8_t>(kind));
  out.push_back(flags);
  PutLittleEndian(out, static_cast<uint32_t>(name.size()), 2);
  out.insert(out.end(), name.begin(), name.end());
  PutLittleEndian(out, static_cast<uint32_t>(stored.size()), 4);
  // The checksum covers the stored bytes alone, so a test can pass a wrong version, flag or raw
  // length and still have a matching CRC.
  PutLittleEndian(
      out, static_cast<uint32_t>(crc32(0, stored.data(), static_cast<uInt>(stored.size()))), 4);
  // Format 1 has no raw length field. With the name "font" the stored bytes start at offset 26 in
  // format 1 and at 30 in format 2.
  if (version >= 2) PutLittleEndian(out, rawLength, 4);
  out.insert(out.end(), stored.begin(), stored.end());
  return out;
}

std::vector<uint8_t> FormatOneBundle(const std::string& name, BundleAssetKind kind,
                                     const std::vector<uint8_t>& payload) {
  return HandMadeBundle(1, 0, name, kind, payload, static_cast<uint32_t>(payload.size()));
}

ContentFixture::ContentFixture() {
  m_Game.WithPaths().WithRegistry(RegisterStartupComponents);
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  AssetMgr::SetEditorRoot("");
}

ContentFixture::~ContentFixture() {
  m_Game.EndEngine();
  AssetMgr::EditorModel = true;
  AssetMgr::UsePackage = false;
  AssetMgr::SetEditorRoot("");
}

void ContentFixture::WriteFile(const std::string& root, const std::string& relative,
                               const std::vector<uint8_t>& bytes) {
  WriteFileBytes(root + "/" + relative, bytes);
}

std::vector<uint8_t> ContentFixture::TemplateBundle(const std::string& name,
                                                    const nlohmann::json& document) {
  return EncodeBundle({name, BundleAssetKind::Template, EncodeTemplatePayload(document)});
}

}  // namespace lumatoy::test
