/*
 * Keeps named sprites as textures of one renderer. RegisterSprite decodes a PNG once into a static
 * texture, while SetSpritePixels uploads raw RGBA pixels and reuses its streaming texture as long
 * as the size stays the same. Both store their result in m_Sprites, which SpriteSize and Texture
 * read. A replacement texture is created before the old one is destroyed, so a failed creation
 * leaves the earlier sprite in place.
 */
#include "engine/platform/sdl/video/sdl_sprite_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace engine {

// The renderer has to outlive this object, because SDL frees a renderer's textures along with it.
SdlSpriteLibrary::~SdlSpriteLibrary() {
  for (auto& [name, e] : m_Sprites) SDL_DestroyTexture(e.texture);
}

bool SdlSpriteLibrary::RegisterSprite(const std::string& name, const std::vector<uint8_t>& png) {
  Vec2Int header;
  if (!ReadPngSize(png, header)) {
    Log::Error("sprite '" + name + "': not a PNG image");
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  // The 1 makes SDL_image close `rw`, on failure too. The stream reads straight from `png`, which
  // only has to last until decoding ends here.
  SDL_Surface* surface = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
  if (!surface) {
    Log::Error("sprite '" + name + "': " + IMG_GetError());
    return false;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
  Vec2Int size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("sprite '" + name + "': " + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // sprites are drawn at any size
  if (auto it = m_Sprites.find(name); it != m_Sprites.end()) SDL_DestroyTexture(it->second.texture);
  // The false flag makes a later SetSpritePixels replace this texture with a streaming one, even
  // at the same size.
  m_Sprites[name] = {texture, size, false};
  return true;
}

bool SdlSpriteLibrary::SetSpritePixels(const std::string& name, int width, int height,
                                       const std::vector<uint8_t>& rgba) {
  // Widening before the multiplication keeps large sizes from overflowing int. A 2 x 3 image needs
  // exactly 2 * 3 * 4 = 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
  auto it = m_Sprites.find(name);
  if (it == m_Sprites.end() || !it->second.streaming || it->second.size.x != width ||
      it->second.size.y != height) {
    SDL_Texture* texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
      Log::Error("sprite '" + name + "': " + SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (it != m_Sprites.end()) SDL_DestroyTexture(it->second.texture);
    it = m_Sprites.insert_or_assign(name, Entry{texture, {width, height}, true}).first;
  }
  // The last argument is the length of a row in bytes, with no padding between rows.
  return SDL_UpdateTexture(it->second.texture, nullptr, rgba.data(), width * 4) == 0;
}

Vec2Int SdlSpriteLibrary::SpriteSize(const std::string& name) const {
  auto it = m_Sprites.find(name);
  return it == m_Sprites.end() ? Vec2Int{} : it->second.size;
}

// The library keeps ownership. The pointer goes stale when the name is registered again or its
// pixels change size.
SDL_Texture* SdlSpriteLibrary::Texture(const std::string& name) const {
  auto it = m_Sprites.find(name);
  return it == m_Sprites.end() ? nullptr : it->second.texture;
}

}  // namespace engine
