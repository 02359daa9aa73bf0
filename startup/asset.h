#pragma once
// One loaded asset: what AssetMgr hands out for a bundle. A template asset carries the parsed
// template (instantiate it with engine::Instantiate); sounds, fonts and images carry the raw
// payload bytes for the engine service that decodes them. The bytes are held once and shared:
// a service that must keep them (the font library) takes a reference to the same buffer
// instead of a copy, and the buffer lives as long as its last holder.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/object_template.h"
#include "startup/bundle_file.h"

namespace lumatoy {

class Asset {
 public:
  using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

  /// A raw asset (sound, font, image, bytes).
  Asset(std::string name, BundleAssetKind kind, std::vector<uint8_t> bytes)
      : m_Name(std::move(name)),
        m_Kind(kind),
        m_Bytes(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))) {}
  /// A template asset.
  explicit Asset(engine::ObjectTemplate objectTemplate)
      : m_Name(objectTemplate.name()),
        m_Kind(BundleAssetKind::Template),
        m_Template(std::move(objectTemplate)) {}

  /// Unpacks a decoded bundle, taking over its payload (the bundle is left without one);
  /// nothing, with `error` set, when a template payload is damaged.
  static std::unique_ptr<Asset> FromBundle(BundleAsset&& bundle, std::string& error);

  const std::string& name() const { return m_Name; }
  BundleAssetKind kind() const { return m_Kind; }
  /// Payload bytes of a raw asset (empty for templates).
  const std::vector<uint8_t>& bytes() const;
  /// The same bytes as a shared buffer (null for templates).
  const SharedBytes& sharedBytes() const { return m_Bytes; }
  /// The template, or nullptr when this asset is not one.
  const engine::ObjectTemplate* objectTemplate() const {
    return m_Template ? &*m_Template : nullptr;
  }

 private:
  std::string m_Name;
  BundleAssetKind m_Kind;
  SharedBytes m_Bytes;
  std::optional<engine::ObjectTemplate> m_Template;
};

}  // namespace lumatoy
