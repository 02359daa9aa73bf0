/*
 * Encodes test content as bundles and writes them below a content folder. The relative path comes
 * from AssetMgr::ObjectBundleFile, so files land where that function says bundles belong.
 */
#include "support/bundle_writer.h"

#include <cmath>
#include <vector>

#include "engine/audio/wav_writer.h"
#include "startup/asset_mgr.h"
#include "startup/bundle_file.h"
#include "startup/template_payload.h"
#include "support/headless_game.h"

namespace lumatoy::test {

void WriteTemplateBundle(const std::string& contentDir, const std::string& folder, const std::string& name,
                         const nlohmann::json& document) {
  WriteFileBytes(contentDir + "/" + AssetMgr::ObjectBundleFile(folder, name),
                 EncodeBundle({name, BundleAssetKind::Template, EncodeTemplatePayload(document)}));
}

void WriteSoundBundle(const std::string& contentDir, const std::string& name, float seconds) {
  const int frequency = 8000;
  // One channel, with the fraction of a sample cut off: 0.5 s gives 4000 samples.
  std::vector<float> samples(static_cast<size_t>(seconds * frequency));
  // A step of 0.3 radians at 8000 samples per second is a tone of about 382 Hz, at half of full
  // scale.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
  WriteFileBytes(contentDir + "/" + AssetMgr::ObjectBundleFile("Audio/", name),
                 EncodeBundle({name, BundleAssetKind::Audio, engine::EncodeWavPcm16(samples, 1, frequency)}));
}

}  // namespace lumatoy::test
