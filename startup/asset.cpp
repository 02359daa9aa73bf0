#include "startup/asset.h"

#include "engine/content/template_error.h"
#include "startup/template_payload.h"

namespace lumatoy {

std::unique_ptr<Asset> Asset::FromBundle(const BundleAsset& bundle, std::string& error) {
  if (bundle.kind != BundleAssetKind::Template)
    return std::make_unique<Asset>(bundle.name, bundle.kind, bundle.payload);
  std::optional<nlohmann::json> document = DecodeTemplatePayload(bundle.payload, error);
  if (!document) return nullptr;
  return std::make_unique<Asset>(engine::ObjectTemplate(bundle.name, std::move(*document)));
}

}  // namespace lumatoy
