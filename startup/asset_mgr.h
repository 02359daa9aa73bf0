#pragma once
// The content loader: turns a folder and an asset name into its bundle file, opens each bundle
// once, takes the asset of the same name out of it and keeps both for the rest of the run.
// Assets and bundles are cached by the bare asset name, so two folders must not hold assets of
// the same name. A bundle that cannot be opened is logged with its location once, and every
// request for it yields nullptr: callers handle the empty result. An opened bundle hands its
// payload over to the asset taken out of it, so the bytes are held once, by the asset.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/singleton_mono.h"
#include "startup/asset.h"
#include "startup/bundle_file.h"

namespace lumatoy {

enum class LOADTYPE : int32_t { EDITOR = 0, BUNDLE = 1 };

class AssetMgr : public SingletonMono<AssetMgr> {
  LUMATOY_COMPONENT(AssetMgr)

 public:
  /// Content comes from the authoring environment (set by start-up).
  inline static bool EditorModel = true;
  /// Content is read from the package instead of the writable data folder (set by start-up).
  inline static bool UsePackage = false;

  /// Where a content file lies: the writable data folder when neither EditorModel nor
  /// UsePackage is set, else the packaged content folder.
  static std::string GetDataFilePath(const std::string& fileName);
  /// The bundle file of LoadObject, relative to the content root.
  static std::string ObjectBundleFile(const std::string& folder, const std::string& pathName);
  /// The bundle file of LoadCommonBundle, relative to the content root.
  static std::string CommonBundleFile(const std::string& folder, const std::string& pathName);

  /// The asset `pathName` of the bundle "DownLoad/AssetBundles/<folder><pathName>.bytes";
  /// `suffix` names the kind ("prefab" for templates) and does not take part in the lookup.
  const Asset* LoadObject(const std::string& folder, const std::string& pathName,
                          const std::string& suffix);
  /// LoadObject for a template; nullptr (logged) when the asset is missing or not a template.
  const engine::ObjectTemplate* LoadTemplate(const std::string& folder,
                                             const std::string& pathName);
  /// Loads a shared asset (the font) so that later users find it loaded.
  void LoadCommonBundle(const std::string& folder, const std::string& pathName);
  /// After the content update a shared asset loaded from the package may have a newer bundle
  /// in the data folder (a font with the glyphs of new texts). When the bundle of `pathName`
  /// now lies in another file than the one it was loaded from and holds other bytes, the
  /// cached asset takes them over (it keeps its address). True when the asset changed; a
  /// bundle that cannot be read is logged and the loaded asset stays.
  bool RefreshCommonBundle(const std::string& folder, const std::string& pathName);
  /// The opened bundle at `bundlePath`, cached under `bundleName`; nullptr when unreadable.
  /// Once its asset is taken out, the bundle keeps its name and kind but no payload.
  const BundleAsset* LoadBundle(const std::string& bundlePath, const std::string& bundleName);
  /// The authoring environment's template "<root>/<folder><pathName>.json"; the shipped game has
  /// no authoring root and gets nullptr.
  const Asset* LoadEditorObject(const std::string& folder, const std::string& pathName,
                                const std::string& suffix);

  /// The folder of the builder templates; only the content tool sets it ("" = none).
  static void SetEditorRoot(std::string root) { s_EditorRoot = std::move(root); }
  static const std::string& EditorRoot() { return s_EditorRoot; }

  LOADTYPE m_LOADTYPE = LOADTYPE::EDITOR;
  std::map<std::string, std::unique_ptr<BundleAsset>> m_AssetBundleDic;
  std::map<std::string, std::unique_ptr<Asset>> m_CacheDic;

  /// How many bundle files were read (each bundle is read once).
  int bundleOpenCount() const { return m_BundleOpens; }

 protected:
  void OnAwake() override;

 private:
  const Asset* LoadFromBundle(const std::string& bundleFile, const std::string& pathName);
  BundleAsset* OpenBundle(const std::string& bundlePath, const std::string& bundleName);
  /// The asset of an opened bundle, which must hold `pathName`; nullptr (logged) otherwise.
  std::unique_ptr<Asset> TakeAsset(BundleAsset& bundle, const std::string& bundleFile,
                                   const std::string& pathName);

  inline static std::string s_EditorRoot;
  std::map<std::string, std::unique_ptr<Asset>> m_EditorCache;
  std::map<std::string, std::string> m_LoadedFrom;  // asset name -> the bundle file read
  int m_BundleOpens = 0;
};

}  // namespace lumatoy
