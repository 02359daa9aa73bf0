/*
 * Turns text lines into textures and hands the same texture out again while font, size and text
 * match. Get looks a line up or renders it and stamps it with the current frame; NextFrame
 * advances that frame count and evicts stale lines. A change in the font library's generation
 * empties the whole cache at the next Get.
 */
#include "engine/platform/sdl/video/sdl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/platform/sdl/video/ttf_font_library.h"

namespace engine {

namespace {
constexpr unsigned kKeepFrames = 120;
}

SdlTextCache::~SdlTextCache() { DropAll(); }

void SdlTextCache::DropAll() {
  for (auto& [key, e] : m_Lines)
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
  m_Lines.clear();
}

// The cache owns the returned texture. Callers should fetch it anew each frame, since NextFrame or
// a later Get may destroy it.
SdlTextCache::Line SdlTextCache::Get(const std::string& font, int pixelSize,
                                     const std::string& text) {
  if (m_FontGeneration != m_Fonts.generation()) {
    DropAll();
    m_FontGeneration = m_Fonts.generation();
  }
  auto key = std::make_tuple(font, pixelSize, text);
  if (auto it = m_Lines.find(key); it != m_Lines.end()) {
    it->second.lastUsed = m_Frame;
    return it->second.line;
  }
  Line line;
  if (TTF_Font* f = m_Fonts.Open(font, pixelSize)) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      line.texture = SDL_CreateTextureFromSurface(m_Renderer, s);
      line.size = {s->w, s->h};
      SDL_FreeSurface(s);
    }
    if (!line.texture) Log::Warning(std::string("text line not rendered: ") + SDL_GetError());
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
  }
  m_Lines[key] = {line, m_Frame};  // a failure is remembered too, so it is logged once
  return line;
}

void SdlTextCache::NextFrame() {
  ++m_Frame;
  for (auto it = m_Lines.begin(); it != m_Lines.end();) {
    // A line last used in frame 10 survives frame 130 (difference 120) and goes in frame 131.
    // Unsigned subtraction keeps the difference right when m_Frame wraps around.
    if (m_Frame - it->second.lastUsed > kKeepFrames) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = m_Lines.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
