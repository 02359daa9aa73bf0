#include "engine/platform/sdl/video/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/sdl/video/sdl_sprite_library.h"
#include "engine/platform/sdl/video/sdl_text_cache.h"
#include "engine/platform/sdl/video/ttf_font_library.h"

namespace engine {
namespace {

// Rounds half away from zero like lround, without its library call or a branch: this runs
// for every image of every frame, and colours that change from image to image made branches
// guess wrong. The difference of a float and its truncation is exact here. NaN counts as 0.
Uint8 Channel(float v) {
  float f = (v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f;
  int whole = static_cast<int>(f);
  return static_cast<Uint8>(whole + (f - static_cast<float>(whole) >= 0.5f));
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

class SdlRenderer final : public Renderer {
 public:
  SdlRenderer(SDL_Renderer* r, SDL_Surface* target)
      : m_Renderer(r),
        m_Target(target),
        m_Sprites(std::make_unique<SdlSpriteLibrary>(r)),
        m_Text(std::make_unique<SdlTextCache>(r, m_Fonts)) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG);
  }
  ~SdlRenderer() override {
    // Textures belong to the renderer: the libraries release them before it goes.
    m_Text.reset();
    m_Sprites.reset();
    SDL_DestroyRenderer(m_Renderer);
    if (m_Target) SDL_FreeSurface(m_Target);
  }

  Vec2Int OutputSize() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {w, h};
  }
  void Clear(Color c) override {
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    m_Clips.clear();
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(m_Renderer, s.r, s.g, s.b, s.a);
    SDL_RenderClear(m_Renderer);
  }
  void FillTriangles(const std::vector<Vec2>& points, Color color) override;
  void FillQuad(const Vec2 corners[4], Color color) override;
  void FillUprightRect(Vec2 lowerLeft, Vec2 upperRight, Color color) override;
  bool DrawSprite(const std::string& name, const Vec2 corners[4], Color tint) override;
  void DrawTextLine(const std::string& font, int size, std::string_view line,
                    const Affine2D& placement, Color color) override;
  void PushClip(Rect canvasRect) override;
  void PopClip() override;
  bool ReadPixels(PixelBuffer& out) override;
  bool SaveScreenshot(const std::string& path) override;
  void Present() override {
    SDL_RenderPresent(m_Renderer);
    m_Text->NextFrame();
  }
  void Finish() override {
    // Reading a pixel back makes the driver run every command queued so far.
    SDL_Rect one{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(m_Renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  }
  FontLibrary& fonts() override { return m_Fonts; }
  SpriteLibrary& sprites() override { return *m_Sprites; }

 private:
  bool ClippedAway() const { return !m_Clips.empty() && (m_Clips.back().w <= 0 || m_Clips.back().h <= 0); }
  void TexturedQuad(SDL_Texture* tex, const Vec2 corners[4], Color tint);
  void FillPixelRect(const SDL_FRect& dst, Color color);
  void ApplyClip();
  void BlendFor(Uint8 alpha);

  SDL_Renderer* m_Renderer;
  SDL_Surface* m_Target;
  TtfFontLibrary m_Fonts;
  std::unique_ptr<SdlSpriteLibrary> m_Sprites;
  std::unique_ptr<SdlTextCache> m_Text;
  std::vector<SDL_Rect> m_Clips;
  std::vector<SDL_Vertex> m_Vertices;  // reused between calls
  SDL_BlendMode m_DrawBlend = SDL_BLENDMODE_BLEND;  // for fills; textures keep their own
};

void SdlRenderer::FillTriangles(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3 || ClippedAway()) return;
  SDL_Color c = ToSdl(color);
  m_Vertices.clear();
  size_t n = points.size() / 3 * 3;
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = m_View.Apply(points[i]);
    m_Vertices.push_back({{p.x, p.y}, c, {0, 0}});
  }
  BlendFor(c.a);
  SDL_RenderGeometry(m_Renderer, nullptr, m_Vertices.data(), static_cast<int>(n), nullptr, 0);
}

void SdlRenderer::BlendFor(Uint8 alpha) {
  // An opaque colour blended is the colour itself: drawn unblended it looks the same, and the
  // software rasterizer then fills a triangle in place instead of filling a surface the size of
  // its bounding box and blending that in, which for the long thin triangles of a rounded shape
  // is most of a frame's time.
  const SDL_BlendMode mode = alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (mode != m_DrawBlend) SDL_SetRenderDrawBlendMode(m_Renderer, mode);
  m_DrawBlend = mode;
}

// An upright, unmirrored quad (most texts and sprites) goes through the plain copy, which the
// software rasterizer does far faster than general geometry.
static bool UprightRect(const Vec2 p[4], SDL_FRect& out) {
  auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
  if (!same(p[0].x, p[1].x) || !same(p[2].x, p[3].x) || !same(p[1].y, p[2].y) ||
      !same(p[0].y, p[3].y) || p[2].x <= p[1].x || p[0].y <= p[1].y)
    return false;
  out = {p[1].x, p[1].y, p[2].x - p[1].x, p[0].y - p[1].y};
  return true;
}

void SdlRenderer::TexturedQuad(SDL_Texture* tex, const Vec2 corners[4], Color tint) {
  SDL_Color c = ToSdl(tint);
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = m_View.Apply(corners[i]);
  if (SDL_FRect dst; UprightRect(px, dst)) {
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyF(m_Renderer, tex, nullptr, &dst);
    return;
  }
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  // Corners are lower-left, upper-left, upper-right, lower-right; texture rows run top down.
  static const SDL_FPoint kUv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{px[i].x, px[i].y}, c, kUv[i]};
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(m_Renderer, tex, v, 4, kIndices, 6);
}

void SdlRenderer::FillQuad(const Vec2 corners[4], Color color) {
  Vec2 px[4];
  for (int i = 0; i < 4; ++i) px[i] = m_View.Apply(corners[i]);
  SDL_FRect dst;
  if (!UprightRect(px, dst)) return Renderer::FillQuad(corners, color);
  FillPixelRect(dst, color);
}

// The same pixels as FillQuad over the rect's corners, with half the arithmetic: under a view
// that neither turns nor mirrors, the corners' pixels are two of them.
void SdlRenderer::FillUprightRect(Vec2 lowerLeft, Vec2 upperRight, Color color) {
  if (m_View.b != 0 || m_View.c != 0) return Renderer::FillUprightRect(lowerLeft, upperRight, color);
  Vec2 bottomLeft = m_View.Apply(lowerLeft), topRight = m_View.Apply(upperRight);  // pixel y runs down
  if (!(topRight.x > bottomLeft.x && bottomLeft.y > topRight.y))
    return Renderer::FillUprightRect(lowerLeft, upperRight, color);
  FillPixelRect({bottomLeft.x, topRight.y, topRight.x - bottomLeft.x, bottomLeft.y - topRight.y}, color);
}

void SdlRenderer::FillPixelRect(const SDL_FRect& dst, Color color) {
  if (ClippedAway()) return;
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
  BlendFor(c.a);
  SDL_RenderFillRectF(m_Renderer, &dst);
}

bool SdlRenderer::DrawSprite(const std::string& name, const Vec2 corners[4], Color tint) {
  SDL_Texture* tex = m_Sprites->Texture(name);
  if (!tex) return false;
  if (!ClippedAway()) TexturedQuad(tex, corners, tint);
  return true;
}

void SdlRenderer::DrawTextLine(const std::string& font, int size, std::string_view line,
                               const Affine2D& at, Color color) {
  if (line.empty() || ClippedAway()) return;
  // Render at the size the text has on screen, so it stays sharp at any window size.
  float scale = std::sqrt(std::abs((m_View * at).Determinant()));
  int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
  SdlTextCache::Line l = m_Text->Get(font, pixelSize, std::string(line));
  if (!l.texture) return;
  float unit = static_cast<float>(size) / pixelSize;  // canvas units per texture pixel
  float w = l.size.x * unit, h = l.size.y * unit;
  Vec2 corners[4] = {at.Apply({0, -h}), at.Apply({0, 0}), at.Apply({w, 0}), at.Apply({w, -h})};
  TexturedQuad(l.texture, corners, color);
}

void SdlRenderer::PushClip(Rect r) {
  Vec2 a = m_View.Apply(r.Min()), b = m_View.Apply(r.Max());
  int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
  int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
  int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
  int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
  SDL_Rect px{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (!m_Clips.empty()) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&m_Clips.back(), &px, &out)) out = {0, 0, 0, 0};
    px = out;
  }
  m_Clips.push_back(px);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!m_Clips.empty()) m_Clips.pop_back();
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  if (m_Clips.empty() || ClippedAway())
    SDL_RenderSetClipRect(m_Renderer, nullptr);  // an empty clip draws nothing: see ClippedAway
  else
    SDL_RenderSetClipRect(m_Renderer, &m_Clips.back());
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
  Vec2Int size = OutputSize();
  out.width = size.x;
  out.height = size.y;
  out.rgba.assign(static_cast<size_t>(size.x) * size.y * 4, 0);
  SDL_RenderSetClipRect(m_Renderer, nullptr);
  int rc = SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                size.x * 4);
  ApplyClip();
  if (rc != 0) {
    Log::Error(std::string("reading the frame failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  PixelBuffer pixels;
  if (path.empty() || !ReadPixels(pixels)) {
    if (path.empty()) Log::Error("screenshot: no file name");
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width,
                                                      pixels.height, 32, pixels.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  // Written beside the target and renamed, so a failed write never leaves half a PNG.
  std::string temp = path + ".part";
  bool ok = s && IMG_SavePNG(s, temp.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    Log::Error("screenshot '" + path + "' not written: " + (ok ? ec.message() : IMG_GetError()));
    return false;
  }
  Log::Info("screenshot written to " + path);
  return true;
}

}  // namespace

std::unique_ptr<Renderer> CreateSdlRenderer(SDL_Window* window, bool software, bool* vsync) {
  if (vsync) *vsync = false;
  if (!window) {
    Log::Error("no window to render into");
    return nullptr;
  }
  SDL_Renderer* r = nullptr;
  if (!software) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    if (!software) Log::Warning(std::string("no hardware renderer, using software: ") + SDL_GetError());
    // The window's pixels go straight to the display (shared memory on X): left to itself SDL
    // would show them through a GL texture, paying for the GL context this path is here to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  // SDL's software renderer reports vsync on a window without waiting for anything: only a
  // GPU renderer's vsync paces the frames.
  constexpr Uint32 kPaced = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  if (vsync && SDL_GetRendererInfo(r, &info) == 0) *vsync = (info.flags & kPaced) == kPaced;
  return std::make_unique<SdlRenderer>(r, nullptr);
}

std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("offscreen renderer: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!r) {
    Log::Error(std::string("offscreen renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(r, surface);
}

}  // namespace engine
