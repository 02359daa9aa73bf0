#include "startup/content_font.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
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
  // Loaded from the package before the content update; once the update has run, the data
  // folder's font (with the glyphs of the texts it brought) takes its place.
  assets->RefreshCommonBundle(kFontFolder, kFontName);
  const Asset* font = assets->LoadObject(std::string(kFontFolder) + "/", kFontName, "ttf");
  const std::string file =
      AssetMgr::GetDataFilePath(AssetMgr::CommonBundleFile(kFontFolder, kFontName));
  if (!font || font->bytes().empty()) return "the font bundle " + file + " is missing or damaged";
  auto* ui = engine.GetSystem<engine::UiSystem>();
  if (!ui) return "";
  engine::FontLibrary& fonts = engine::UiSystem::FontsOf(engine);
  // The library shares the asset's buffer: the font's bytes are in memory once.
  if (fonts.FontData(kFontName) != font->sharedBytes()) {
    const bool hadFont = fonts.HasFont(kFontName);
    if (!fonts.RegisterFont(kFontName, font->sharedBytes())) {
      if (!hadFont) return "the font bundle " + file + " holds no usable font";
      engine::Log::Error("the font bundle " + file + " holds no usable font; the font loaded " +
                         "before stays");
    }
  }
  fonts.SetDefaultFont(kFontName);
  return "";
}

}  // namespace lumatoy
