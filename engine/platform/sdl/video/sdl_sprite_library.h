/*
 * Maps sprite names to textures that the library owns and destroys, drawing on a renderer it
 * merely borrows.
 */
#pragma once
// PNG sprites decoded by SDL_image into textures of one SDL renderer.

#include <map>
#include <string>

#include "engine/render/sprite_library.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlSpriteLibrary final : public SpriteLibrary {
 public:
  explicit SdlSpriteLibrary(SDL_Renderer* renderer) : m_Renderer(renderer) {}
  ~SdlSpriteLibrary() override;

  bool RegisterSprite(const std::string& name, const std::vector<uint8_t>& png) override;
  bool HasSprite(const std::string& name) const override { return m_Sprites.count(name) != 0; }
  Vec2Int SpriteSize(const std::string& name) const override;
  bool SetSpritePixels(const std::string& name, int width, int height,
                       const std::vector<uint8_t>& rgba) override;
  SDL_Texture* Texture(const std::string& name) const;

 private:
  struct Entry {
    SDL_Texture* texture;
    Vec2Int size;
    // True for textures made by SetSpritePixels, which may overwrite them in place; PNG sprites
    // have false.
    bool streaming = false;
  };
  // Not owned; it must stay alive until the destructor has released the textures.
  SDL_Renderer* m_Renderer;
  std::map<std::string, Entry> m_Sprites;
};

}  // namespace engine
