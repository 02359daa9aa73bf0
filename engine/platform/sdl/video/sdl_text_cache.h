#pragma once
// Rendered text lines kept as textures, keyed by font, pixel size and text, so a text that
// does not change costs one textured quad per frame. Lines are rendered white and tinted
// when drawn, so colour changes (fades) reuse the texture. Entries unused for a while go, and
// all of them when a font is registered again (its lines would show the old glyphs).

#include <map>
#include <string>
#include <tuple>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TtfFontLibrary;

class SdlTextCache {
 public:
  SdlTextCache(SDL_Renderer* renderer, TtfFontLibrary& fonts) : m_Renderer(renderer), m_Fonts(fonts) {}
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;
    Vec2Int size;
  };
  /// The texture of a line, rendering it on first use; texture null when it cannot render.
  Line Get(const std::string& font, int pixelSize, const std::string& text);
  /// Called once per frame: drops lines not drawn for many frames.
  void NextFrame();
  size_t size() const { return m_Lines.size(); }

 private:
  void DropAll();

  struct Entry {
    Line line;
    unsigned lastUsed;
  };
  SDL_Renderer* m_Renderer;
  TtfFontLibrary& m_Fonts;
  std::map<std::tuple<std::string, int, std::string>, Entry> m_Lines;
  unsigned m_Frame = 0;
  unsigned m_FontGeneration = 0;  // the fonts the kept lines were rendered with
};

}  // namespace engine
