/*
 * Keeps the bytes of each registered font and opens them through SDL_ttf at the sizes asked for.
 * Measuring goes through Open, which picks a registered name with Known and reuses the font stored
 * in m_Open for that name and size. Opened fonts read from the stored bytes while in use, so they
 * have to be closed before those bytes are released.
 */
#include "engine/platform/sdl/video/ttf_font_library.h"

#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine {

TtfFontLibrary::TtfFontLibrary() {
  m_Ready = TTF_Init() == 0;  // reference counted by SDL_ttf
  if (!m_Ready) Log::Error(std::string("SDL_ttf failed to start: ") + TTF_GetError());
}

TtfFontLibrary::~TtfFontLibrary() {
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [key, font] : m_Open) TTF_CloseFont(font);
  if (m_Ready) TTF_Quit();
}

bool TtfFontLibrary::RegisterFont(const std::string& name, FontBytes data) {
  if (!m_Ready || !data || data->empty()) {
    Log::Error("font '" + name + "': " + (m_Ready ? "no bytes" : "SDL_ttf is not running"));
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
  // A trial opening at size 16 proves the bytes usable before anything changes, so a failed
  // registration keeps the previous font of that name.
  TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
  if (!probe) {
    Log::Error("font '" + name + "': not a usable font (" + TTF_GetError() + ")");
    return false;
  }
  TTF_CloseFont(probe);
  // Fonts opened from the old bytes go first, because the next line may release those bytes.
  CloseAll(name);
  m_Bytes[name] = std::move(data);
  FontsChanged();
  if (m_First.empty()) m_First = name;
  return true;
}

FontBytes TtfFontLibrary::FontData(const std::string& name) const {
  auto it = m_Bytes.find(name);
  return it == m_Bytes.end() ? nullptr : it->second;
}

void TtfFontLibrary::CloseAll(const std::string& name) {
  for (auto it = m_Open.begin(); it != m_Open.end();) {
    if (it->first.first == name) {
      TTF_CloseFont(it->second);
      it = m_Open.erase(it);
    } else {
      ++it;
    }
  }
}

// Tries the exact name, then what Resolve makes of it, then the first registered font. The result
// may point at the argument itself, so it must not be kept longer than `font`.
const std::string* TtfFontLibrary::Known(const std::string& font) const {
  if (m_Bytes.count(font)) return &font;
  std::string resolved = Resolve(font);
  // `resolved` is a local, so the pointer is taken from the map's own key.
  if (m_Bytes.count(resolved)) return &m_Bytes.find(resolved)->first;
  return m_First.empty() ? nullptr : &m_First;
}

TTF_Font* TtfFontLibrary::Open(const std::string& font, int pixelSize) {
  const std::string* name = Known(font);
  if (!name) return nullptr;
  // Sizes of 0 or less become 1 and share its opened font.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  auto key = std::make_pair(*name, pixelSize);
  if (auto it = m_Open.find(key); it != m_Open.end()) return it->second;
  auto& data = m_Bytes[*name];
  // The bytes outlive the font: they are only released when the name is registered again,
  // which closes its fonts first.
  TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(data->data(), static_cast<int>(data->size())),
                               1, pixelSize);
  if (!f) {
    Log::Error("font '" + *name + "' at " + std::to_string(pixelSize) + ": " + TTF_GetError());
    return nullptr;
  }
  m_Open[key] = f;
  return f;
}

float TtfFontLibrary::MeasureWidth(const std::string& font, int size, std::string_view line) {
  TTF_Font* f = Open(font, size);
  if (!f || line.empty()) return 0;
  int w = 0, h = 0;
  // The view need not end in a NUL, which SDL_ttf expects, so the line is copied into a string.
  if (TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float TtfFontLibrary::LineHeight(const std::string& font, int size) {
  TTF_Font* f = Open(font, size);
  // Without a font the height is estimated from the size, so 16 gives 20 and layouts keep some
  // spacing.
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : size * 1.25f;
}

}  // namespace engine
