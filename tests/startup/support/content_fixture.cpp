#include "startup/support/content_fixture.h"

#include "startup/asset_mgr.h"
#include "startup/startup_components.h"
#include "startup/template_payload.h"

namespace lumatoy::test {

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
