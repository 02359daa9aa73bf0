#include "startup/content_font.h"

#include "engine/core/engine.h"
#include "engine/render/font_library.h"
#include "engine/ui/ui_system.h"
#include "startup/asset_mgr.h"

namespace lumatoy {
namespace {
constexpr const char* kFontFolder = "Font";
constexpr const char* kFontName = "font";
}  // namespace

std::string LoadContentFont(engine::Engine& engine) {
  AssetMgr* assets = AssetMgr::Instance();
  assets->LoadCommonBundle(kFontFolder, kFontName);
  const Asset* font = assets->LoadObject(std::string(kFontFolder) + "/", kFontName, "ttf");
  const std::string file =
      AssetMgr::GetDataFilePath(AssetMgr::CommonBundleFile(kFontFolder, kFontName));
  if (!font || font->bytes().empty()) return "the font bundle " + file + " is missing or damaged";
  auto* ui = engine.GetSystem<engine::UiSystem>();
  if (!ui) return "";
  engine::FontLibrary& fonts = engine::UiSystem::FontsOf(engine);
  if (!fonts.HasFont(kFontName) && !fonts.RegisterFont(kFontName, font->bytes()))
    return "the font bundle " + file + " holds no usable font";
  fonts.SetDefaultFont(kFontName);
  return "";
}

}  // namespace lumatoy
