/*
 * Turns an opened bundle into an asset, parsing a template's payload into a document and keeping
 * other kinds as raw bytes.
 */
#include "startup/asset.h"

#include "engine/content/template_error.h"
#include "startup/template_payload.h"

namespace lumatoy {

std::unique_ptr<Asset> Asset::FromBundle(BundleAsset&& bundle, std::string& error) {
  std::vector<uint8_t> payload = std::move(bundle.payload);
  bundle.payload.clear();
  if (bundle.kind != BundleAssetKind::Template)
    return std::make_unique<Asset>(bundle.name, bundle.kind, std::move(payload));
  std::optional<nlohmann::json> document = DecodeTemplatePayload(payload, error);
  if (!document) return nullptr;
  return std::make_unique<Asset>(engine::ObjectTemplate(bundle.name, std::move(*document)));
}

const std::vector<uint8_t>& Asset::bytes() const {
  // Static, so the returned reference stays valid after the call for an asset without bytes.
  static const std::vector<uint8_t> kNone;
  return m_Bytes ? *m_Bytes : kNone;
}

}  // namespace lumatoy
