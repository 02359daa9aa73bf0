/*
 * Resolves asset names to bundle files and serves the assets from memory. A request looks in
 * m_CacheDic first; on a miss, LoadFromBundle has OpenBundle read the file, TakeAsset check its
 * name and unpack it, and then stores the result. RefreshCommonBundle is the one path that
 * replaces a loaded asset, using m_LoadedFrom to see whether its file has moved. Authoring
 * templates go through LoadEditorObject and a cache of their own.
 */
#include "startup/asset_mgr.h"

#include <cctype>

#include "engine/content/template_error.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/paths.h"
#include "startup/bounded_json.h"

namespace lumatoy {
namespace {
constexpr const char* kBundleRoot = "DownLoad/AssetBundles/";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

void AssetMgr::OnAwake() {
  // Desktop builds and the tests read the same bundles a phone does; there is no authoring
  // environment inside the game to serve assets otherwise.
  m_LOADTYPE = LOADTYPE::BUNDLE;
}

std::string AssetMgr::GetDataFilePath(const std::string& fileName) {
  engine::Engine* current = engine::Engine::Current();
  engine::Paths* paths = current ? current->GetSystem<engine::Paths>() : nullptr;
  if (!paths) {
    engine::Log::Error("AssetMgr: no content or data folder is known (Paths system missing) for " +
                       fileName);
    return fileName;
  }
  // EditorModel starts out true, so until start-up clears it, paths lead to the packaged content
  // folder.
  const std::string& root = (EditorModel || UsePackage) ? paths->contentDir() : paths->dataDir();
  return root + "/" + fileName;
}

std::string AssetMgr::ObjectBundleFile(const std::string& folder, const std::string& pathName) {
  // No separator is added and case is kept, so the folder must end in its own slash: "UI/" and
  // "Panel" give "DownLoad/AssetBundles/UI/Panel.bytes".
  return kBundleRoot + folder + pathName + ".bytes";
}

std::string AssetMgr::CommonBundleFile(const std::string& folder, const std::string& pathName) {
  // Here the slash is added and only the file name is lowered: "Fonts" and "Main" give
  // "DownLoad/AssetBundles/Fonts/main.bytes". The caches still use the name as passed in.
  return kBundleRoot + folder + "/" + Lower(pathName) + ".bytes";
}

const Asset* AssetMgr::LoadObject(const std::string& folder, const std::string& pathName,
                                  const std::string&) {
  // The folder plays no part in a cache hit; it matters only for the first load of a name.
  auto cached = m_CacheDic.find(pathName);
  if (cached != m_CacheDic.end()) return cached->second.get();
  // m_LOADTYPE starts as EDITOR and becomes BUNDLE in OnAwake; before that, an uncached request
  // yields nullptr.
  if (m_LOADTYPE != LOADTYPE::BUNDLE) return nullptr;
  return LoadFromBundle(ObjectBundleFile(folder, pathName), pathName);
}

const engine::ObjectTemplate* AssetMgr::LoadTemplate(const std::string& folder,
                                                     const std::string& pathName) {
  const Asset* asset = LoadObject(folder, pathName, "prefab");
  if (!asset) return nullptr;
  if (!asset->objectTemplate()) {
    engine::Log::Error("AssetMgr: " + folder + pathName + " is a " +
                       BundleAssetKindName(asset->kind()) + " asset, not a template");
    return nullptr;
  }
  return asset->objectTemplate();
}

void AssetMgr::LoadCommonBundle(const std::string& folder, const std::string& pathName) {
  if (m_CacheDic.count(pathName) || m_LOADTYPE != LOADTYPE::BUNDLE) return;
  LoadFromBundle(CommonBundleFile(folder, pathName), pathName);
}

const Asset* AssetMgr::LoadFromBundle(const std::string& bundleFile, const std::string& pathName) {
  const std::string path = GetDataFilePath(bundleFile);
  BundleAsset* bundle = OpenBundle(path, pathName);
  if (!bundle) return nullptr;
  std::unique_ptr<Asset> asset = TakeAsset(*bundle, bundleFile, pathName);
  if (!asset) {
    // This destroys the object `bundle` points to, so it must not be used afterwards. The empty
    // entry makes later OpenBundle calls return nullptr without reading the file again.
    m_AssetBundleDic[pathName].reset();  // recorded as unusable: logged once, like a missing one
    return nullptr;
  }
  m_LoadedFrom[pathName] = path;
  // The map holds pointers, so the returned address stays valid while further assets are added.
  return (m_CacheDic[pathName] = std::move(asset)).get();
}

std::unique_ptr<Asset> AssetMgr::TakeAsset(BundleAsset& bundle, const std::string& bundleFile,
                                           const std::string& pathName) {
  // The comparison is exact, case included, even though common bundle files have lower-case names.
  if (bundle.name != pathName) {
    engine::Log::Error("AssetMgr: bundle " + bundleFile + " holds \"" + bundle.name + "\", not \"" +
                       pathName + "\"");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Asset> asset = Asset::FromBundle(std::move(bundle), error);
  if (!asset) engine::Log::Error("AssetMgr: " + bundleFile + ": " + error);
  return asset;
}

bool AssetMgr::RefreshCommonBundle(const std::string& folder, const std::string& pathName) {
  auto cached = m_CacheDic.find(pathName);
  // Refreshes only what is already loaded; an asset not yet requested finds the current file on
  // its first load.
  if (cached == m_CacheDic.end() || !cached->second || m_LOADTYPE != LOADTYPE::BUNDLE) return false;
  const std::string bundleFile = CommonBundleFile(folder, pathName);
  const std::string path = GetDataFilePath(bundleFile);
  if (m_LoadedFrom[pathName] == path) return false;
  ++m_BundleOpens;
  std::string error;
  // Read directly, because OpenBundle would return the entry already recorded under this name
  // instead of the new file.
  std::optional<BundleAsset> opened = ReadBundleFile(path, error);
  if (!opened) {
    engine::Log::Error(error + "; the asset loaded from " + m_LoadedFrom[pathName] + " stays");
    return false;
  }
  std::unique_ptr<Asset> fresh = TakeAsset(*opened, bundleFile, pathName);
  if (!fresh) return false;
  Asset& asset = *cached->second;
  // Callers may hold a pointer to this asset and rely on its kind, so a bundle of another kind is
  // turned away before anything changes.
  if (fresh->kind() != asset.kind()) {
    engine::Log::Error("AssetMgr: " + path + " holds a " + BundleAssetKindName(fresh->kind()) +
                       " asset, not a " + BundleAssetKindName(asset.kind()) +
                       "; the asset loaded from " + m_LoadedFrom[pathName] + " stays");
    return false;
  }
  // Recorded even when the bytes turn out equal, so the next call stops at the path comparison and
  // does not read the file again.
  m_LoadedFrom[pathName] = path;
  // Templates have no shared bytes, so they skip this comparison and are replaced whenever the
  // file differs.
  if (fresh->sharedBytes() && asset.sharedBytes() && fresh->bytes() == asset.bytes())
    return false;  // the same bytes (the package's copy): keep the buffer already shared
  // Assigning into the existing object keeps its address. Whoever shares the old buffer keeps it
  // alive until they let go of it.
  asset = std::move(*fresh);
  m_AssetBundleDic[pathName] = std::make_unique<BundleAsset>(std::move(*opened));
  return true;
}

const BundleAsset* AssetMgr::LoadBundle(const std::string& bundlePath,
                                        const std::string& bundleName) {
  return OpenBundle(bundlePath, bundleName);
}

BundleAsset* AssetMgr::OpenBundle(const std::string& bundlePath, const std::string& bundleName) {
  auto known = m_AssetBundleDic.find(bundleName);
  // A hit is decided by name alone: bundlePath is ignored, and the result is nullptr for a bundle
  // that failed earlier.
  if (known != m_AssetBundleDic.end()) return known->second.get();
  ++m_BundleOpens;
  std::string error;
  std::optional<BundleAsset> opened = ReadBundleFile(bundlePath, error);
  if (!opened) engine::Log::Error(error);  // names bundlePath and the fault
  // A bundle that failed stays recorded as missing: it is opened once per run, like any other.
  auto& slot = m_AssetBundleDic[bundleName];
  // On failure the slot created above stays null, and that null is the record of the failure.
  if (opened) slot = std::make_unique<BundleAsset>(std::move(*opened));
  return slot.get();
}

const Asset* AssetMgr::LoadEditorObject(const std::string& folder, const std::string& pathName,
                                        const std::string&) {
  if (s_EditorRoot.empty()) return nullptr;
  // Cached by file, so a tool that switches the authoring root never gets the old root's copy.
  const std::string path = s_EditorRoot + "/" + folder + pathName + ".json";
  auto cached = m_EditorCache.find(path);
  // Only successful loads are cached here, so a template that was missing or damaged is read and
  // logged again on the next request.
  if (cached != m_EditorCache.end()) return cached->second.get();
  // Read as every other content file is: regular files only, nesting bounded.
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path);
  BoundedJsonError fault;
  std::optional<nlohmann::json> document;
  if (!text.ok())
    fault.message = text.error;
  else
    document = ParseBoundedJson(text.value, fault);
  // Valid JSON is not enough: a file holding just a list parses but is refused, with its own
  // message.
  if (!document || !document->is_object()) {
    engine::Log::Error("AssetMgr: builder template " + path + ": " +
                       (document ? "the top of a template must be an object" : fault.message));
    return nullptr;
  }
  auto asset = std::make_unique<Asset>(engine::ObjectTemplate(pathName, std::move(*document)));
  return (m_EditorCache[path] = std::move(asset)).get();
}

}  // namespace lumatoy
