// The font: fonts/font.json names a font file of the system ({"file": "...", "face": 0}); its
// bytes become the common bundle "Font/font". Every text of the language tables is then
// checked against the font, and each character it cannot draw is reported.

#include <SDL_ttf.h>

#include "engine/platform/file_system.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {

namespace {

/// The next code point of UTF-8 text, or -1 for a malformed sequence (the position advances).
long NextCodePoint(const std::string& text, size_t& at) {
  unsigned char lead = static_cast<unsigned char>(text[at++]);
  int extra = lead < 0x80         ? 0
              : (lead >> 5) == 6  ? 1
              : (lead >> 4) == 14 ? 2
              : (lead >> 3) == 30 ? 3
                                  : -1;
  if (extra < 0) return -1;
  long cp = extra == 0 ? lead : lead & (0x3f >> extra);
  for (int i = 0; i < extra; ++i, ++at) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) return -1;
    cp = (cp << 6) | (static_cast<unsigned char>(text[at]) & 0x3f);
  }
  return cp;
}

void CheckGlyphs(ContentBuild& build, TTF_Font* font) {
  for (auto& [file, table] : build.tables()) {
    if (file.rfind("Language_", 0) != 0 || file == "Language_hintnum.txt") continue;
    for (const auto& [record, columns] : table->m_dictData)
      for (const char* language : {"Chinese", "OldChinese", "English"}) {
        auto column = columns.find(language);
        if (column == columns.end()) continue;
        const std::string& text = column->second;
        const std::string place = "record [" + record + "] " + language;
        for (size_t at = 0; at < text.size();) {
          long cp = NextCodePoint(text, at);
          if (cp < 0) {
            build.Error(table->sourceName(), place, "is not valid UTF-8");
            break;
          }
          if (cp < 0x20) continue;  // line breaks are layout, not glyphs
          if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
            char hex[24];
            std::snprintf(hex, sizeof hex, "U+%04lX", cp);
            build.Warning(table->sourceName(), place,
                          std::string("the font has no glyph for ") + hex);
          }
        }
      }
  }
}

void BuildFont(ContentBuild& build) {
  const std::string source = build.Source("fonts/font.json");
  nlohmann::json recipe = ReadJsonSource(build, source);
  if (recipe.is_discarded()) return;
  if (!recipe.is_object() || !recipe.contains("file") || !recipe["file"].is_string())
    return build.Error(source, "/file", "expected the font file's path");
  if (recipe.contains("face") && !recipe["face"].is_number_unsigned())
    return build.Error(source, "/face", "expected the face index in the font file (0, 1, ...)");
  const int face = recipe.value("face", 0);
  const std::string fontPath = recipe["file"].get<std::string>();
  auto bytes = engine::FileSystem::ReadBytes(fontPath);
  if (!bytes.ok())
    return build.Error(source, "/file", "cannot read " + fontPath + ": " + bytes.error);
  if (TTF_Init() != 0)
    return build.Error(source, "", std::string("SDL_ttf does not start: ") + TTF_GetError());
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.value.data(), static_cast<int>(bytes.value.size()));
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, 16, face) : nullptr;
  if (!font) {
    build.Error(source, "/file", fontPath + " is not a font SDL_ttf can open: " + TTF_GetError());
  } else {
    CheckGlyphs(build, font);
    TTF_CloseFont(font);
    build.WriteBundle("Font/", {"font", BundleAssetKind::Font, bytes.value}, source);
  }
  TTF_Quit();
}

}  // namespace

void AddFontStep(ContentBuild& build) { build.AddStep("font", BuildFont); }

}  // namespace lumatoy::tool
