#pragma once
// Writes the game's bundles (templates, sounds) into a content folder, as the content build does.

#include <string>

#include <nlohmann/json.hpp>

namespace lumatoy::test {

/// The template bundle "DownLoad/AssetBundles/<folder><name>.bytes" holding `document`.
void WriteTemplateBundle(const std::string& contentDir, const std::string& folder, const std::string& name,
                         const nlohmann::json& document);
/// A sound bundle "DownLoad/AssetBundles/Audio/<name>.bytes" of `seconds` of WAV tone.
void WriteSoundBundle(const std::string& contentDir, const std::string& name, float seconds);

}  // namespace lumatoy::test
