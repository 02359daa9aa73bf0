/*
 * Two start-up checks that answer with a text, where "" means no fault was found. The first
 * fetches the packaged version file and, if it has no usable first line, works out whether the
 * whole folder is absent or just that file is bad. The second loads the listed templates through
 * AssetMgr, then reads the text tables, and stops at the first failure so that a single file is
 * named.
 */
#include "startup/content_check.h"

#include <utility>

#include "engine/platform/file_system.h"
#include "foundation/util/path_util.h"
#include "startup/asset_mgr.h"
#include "startup/version_file.h"
#include "startup/web_of.h"

namespace lumatoy {
namespace {

// Folder and name exactly as LoadTemplate takes them, so the folder keeps its trailing slash. The
// order decides which fault is reported when several templates are bad.
constexpr std::pair<const char*, const char*> kRequiredTemplates[] = {
    {"Panel/", "mainpanel"},         {"Panel/", "levelpanel"},          {"Panel/", "gamepanel"},
    {"Panel/", "hintpanel"},         {"Panel/", "stoppanel"},           {"Panel/", "settingpanel"},
    {"Panel/", "exitpanel"},         {"Panel/", "drawlinepanel"},       {"uiitem/", "messageitem"},
    {"Prefabs/Other/", "hotprefab"}, {"Prefabs/Other/", "player_main"},
};

constexpr const char* kRequiredTables[] = {
    "DownLoad/Datas/Language_ui.txt",   "DownLoad/Datas/Language_level.txt",
    "DownLoad/Datas/Language_hint.txt", "DownLoad/Datas/Language_hintnum.txt",
    "DownLoad/Datas/Level_Num.txt",
};

std::string CheckTable(const char* relative) {
  // Tables are read from the package.
  std::string path;
  try {
    path = PathUtil::GetDataFilePath(relative);
  } catch (const std::exception&) {
    return "";
  }
  if (path.rfind("file://", 0) == 0) path.erase(0, 7);
  if (path.rfind("jar:", 0) == 0) return "";  // inside the package archive: read by the tables
  engine::FileResult<std::string> text = engine::FileSystem::ReadText(path, 64ull << 20);
  if (!text.ok()) return "the text table " + path + " cannot be read (" + text.error + ")";
  // A table holding nothing but blanks and line breaks counts as empty, although the read itself
  // succeeded.
  if (text.value.find_first_not_of(" \t\r\n") == std::string::npos)
    return "the text table " + path + " is empty";
  return "";
}

}  // namespace

std::string CheckPackagedContent() {
  const std::string address = PathUtil::GetDataFilePath(kVersionFileName);
  engine::WebResponse packaged = engine::WebRequest::FetchNow(FetchSpec(address, 4ull << 20));
  if (packaged.ok() && !FirstLine(packaged.text()).empty()) return "";
  // Relies on the address ending with the version file name: cutting that many characters leaves
  // the folder, still with its slash and scheme.
  std::string folder = address.substr(0, address.size() - std::string(kVersionFileName).size());
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (folder.rfind("file://", 0) == 0) folder.erase(0, 7);
  // A folder inside a package archive is no directory on disk, so a "jar:" address skips this
  // message and gets the one about the version file.
  if (!engine::FileSystem::IsDirectory(folder) && folder.rfind("jar:", 0) != 0)
    return "the packaged content folder " + folder + " (with its " + kVersionFileName +
           ") is missing";
  return "the packaged content has no usable " + std::string(kVersionFileName) + " (" + address +
         ": " + (packaged.ok() ? "empty" : packaged.error) + ")";
}

std::string CheckRequiredContent() {
  AssetMgr* assets = AssetMgr::Instance();
  for (auto [folder, name] : kRequiredTemplates)
    if (!assets->LoadTemplate(folder, name))
      return "the template " + AssetMgr::GetDataFilePath(AssetMgr::ObjectBundleFile(folder, name)) +
             " is missing or damaged";
  for (const char* table : kRequiredTables)
    if (std::string error = CheckTable(table); !error.empty()) return error;
  return "";
}

}  // namespace lumatoy
