// The font: fonts/font.json names a font file of the system ({"file": "...", "face": 0,
// "keep": "..."}). The packaged bundle "Font/font" holds that face cut down to the characters
// content can show: every text of every table, every string of the content's JSON files, the
// "keep" characters (texts the game itself writes) and the always-kept punctuation and digits.
// Every text of the language tables is then checked against the full font (a character it
// cannot draw is reported) and against the packed one (a character lost by the cut is an error).

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/file_system.h"
#include "tools/tool/content_build.h"
#include "tools/tool/content_font_subset.h"
#include "tools/tool/content_steps.h"

namespace lumatoy::tool {

namespace {

// Iterative: a deeply nested document must not run the build out of stack.
void AddJsonStrings(const nlohmann::json& document, std::set<uint32_t>& out) {
  std::vector<const nlohmann::json*> pending{&document};
  while (!pending.empty()) {
    const nlohmann::json& value = *pending.back();
    pending.pop_back();
    if (value.is_string()) {
      AddCodePoints(value.get_ref<const std::string&>(), out);
    } else if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        AddCodePoints(it.key(), out);
        pending.push_back(&it.value());
      }
    } else if (value.is_array()) {
      for (const auto& item : value) pending.push_back(&item);
    }
  }
}

/// Every character content may show (malformed texts are reported by the text checks).
std::set<uint32_t> ShownCharacters(ContentBuild& build, const std::string& keep) {
  std::set<uint32_t> shown;
  AddAlwaysKept(shown);
  AddCodePoints(keep, shown);
  for (auto& [file, table] : build.tables())
    for (const auto& [record, columns] : table->m_dictData)
      for (const auto& [column, text] : columns) AddCodePoints(text, shown);
  std::error_code ec;
  for (auto& entry : std::filesystem::recursive_directory_iterator(build.sourceDir(), ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_discarded()) AddJsonStrings(document, shown);
  }
  return shown;
}

/// A font opened from memory for glyph checks; the bytes must outlive it.
struct OpenFont {
  TTF_Font* font = nullptr;
  OpenFont(const std::vector<uint8_t>& bytes, int face) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    font = rw ? TTF_OpenFontIndexRW(rw, 1, 16, face) : nullptr;
  }
  ~OpenFont() {
    if (font) TTF_CloseFont(font);
  }
};

void CheckGlyphs(ContentBuild& build, TTF_Font* full, TTF_Font* packed) {
  for (auto& [file, table] : build.tables()) {
    const bool language = file.rfind("Language_", 0) == 0 && file != "Language_hintnum.txt";
    for (const auto& [record, columns] : table->m_dictData)
      for (const auto& [column, text] : columns) {
        const bool shown = column == "Chinese" || column == "OldChinese" || column == "English";
        const std::string place = "record [" + record + "] " + column;
        std::set<uint32_t> characters;
        if (!AddCodePoints(text, characters)) {
          if (language && shown) build.Error(table->sourceName(), place, "is not valid UTF-8");
          continue;
        }
        for (uint32_t cp : characters) {
          if (!TTF_GlyphIsProvided32(full, cp)) {
            char hex[24];
            std::snprintf(hex, sizeof hex, "U+%04X", cp);
            if (language && shown)
              build.Warning(table->sourceName(), place, std::string("the font has no glyph for ") + hex);
          } else if (!TTF_GlyphIsProvided32(packed, cp)) {
            char hex[24];
            std::snprintf(hex, sizeof hex, "U+%04X", cp);
            build.Error(table->sourceName(), place,
                        std::string("the packed font lost the glyph for ") + hex);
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
  if (recipe.contains("keep") && !recipe["keep"].is_string())
    return build.Error(source, "/keep", "expected the characters to keep as one string");
  const int face = recipe.value("face", 0);
  const std::string keep = recipe.value("keep", std::string());
  const std::string fontPath = recipe["file"].get<std::string>();
  auto bytes = engine::FileSystem::ReadBytes(fontPath);
  if (!bytes.ok())
    return build.Error(source, "/file", "cannot read " + fontPath + ": " + bytes.error);
  std::string error;
  std::vector<uint8_t> packed =
      SubsetFont(bytes.value, static_cast<unsigned>(face), ShownCharacters(build, keep), error);
  if (packed.empty()) return build.Error(source, "/file", fontPath + ": " + error);
  if (TTF_Init() != 0)
    return build.Error(source, "", std::string("SDL_ttf does not start: ") + TTF_GetError());
  {
    OpenFont full(bytes.value, face);
    OpenFont cut(packed, 0);  // the packed font is a single face
    if (!full.font) {
      build.Error(source, "/file", fontPath + " is not a font SDL_ttf can open: " + TTF_GetError());
    } else if (!cut.font) {
      build.Error(source, "/file", std::string("the packed font does not open: ") + TTF_GetError());
    } else {
      CheckGlyphs(build, full.font, cut.font);
      build.WriteBundle("Font/", {"font", BundleAssetKind::Font, std::move(packed)}, source);
    }
  }
  TTF_Quit();
}

}  // namespace

void AddFontStep(ContentBuild& build) { build.AddStep("font", BuildFont); }

}  // namespace lumatoy::tool
