#pragma once
// Backend-neutral drawing. Everything is given in canvas units (y up, origin at the lower left
// of the 1920 x 1080 reference canvas); the renderer's view transform maps canvas units to
// output pixels, so letterboxing and window size never reach the components.
//
// How a runner uses it:
//   auto renderer = CreateSdlRenderer(window, /*software=*/false);   // or CreateOffscreenRenderer(w, h)
//   renderer->fonts().RegisterFont("font", bytes);  renderer->sprites().RegisterSprite("hero", png);
//   engine.GetSystem<UiSystem>()->SetRenderer(renderer.get());       // text measuring, sprite sizes
//   each frame: engine.Frame(dt); DrawCanvases(engine, *renderer); renderer->Present();
//   screenshot: renderer->SaveScreenshot("shot.png") after DrawCanvases and before Present.
//   overlays in window pixels (dimming, a device panel): SetView(Affine2D{}) then FillQuad etc.;
//   pointer pixels to canvas units: Canvas::ScreenToCanvas(pixel, renderer->OutputSize()).
// CreateSdlRenderer / CreateOffscreenRenderer live in engine/platform/sdl/video/sdl_renderer.h,
// DrawCanvases in engine/ui/canvas_renderer.h, the headless NullRenderer in null_renderer.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font_library.h"
#include "engine/render/sprite_library.h"

namespace engine {

/// Pixels read back from the output: RGBA8, rows top to bottom.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  /// Colour at pixel (x, y) counted from the top-left; transparent black outside.
  Color At(int x, int y) const;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual Vec2Int OutputSize() const = 0;
  /// Maps canvas units to output pixels (pixel y grows downward).
  void SetView(const Affine2D& canvasToPixels) { m_View = canvasToPixels; }
  const Affine2D& view() const { return m_View; }
  /// Pixels per canvas unit of the view (for crisp text).
  float ViewScale() const;

  virtual void Clear(Color color) = 0;
  /// Solid triangles in canvas units: every three points make one triangle.
  virtual void FillTriangles(const std::vector<Vec2>& points, Color color) = 0;
  /// A registered sprite stretched over a quad (lower-left, upper-left, upper-right,
  /// lower-right in canvas units), tinted; false when the sprite is unknown.
  virtual bool DrawSprite(const std::string& name, const Vec2 corners[4], Color tint) = 0;
  /// One line of text whose box has its top-left corner at the origin of `placement` (canvas
  /// units, box extends toward -y); the box size is FontLibrary::MeasureLine.
  virtual void DrawTextLine(const std::string& font, int size, std::string_view line,
                            const Affine2D& placement, Color color) = 0;
  /// Restricts drawing to a canvas rectangle (its pixel bounding box), intersected with the
  /// clip already in force.
  virtual void PushClip(Rect canvasRect) = 0;
  virtual void PopClip() = 0;

  /// Reads the frame drawn so far; false with a log line where the backend has no pixels.
  virtual bool ReadPixels(PixelBuffer& out) = 0;
  /// Writes the frame drawn so far as a PNG; false with a log line on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  virtual void Present() = 0;
  /// Waits until everything drawn so far is done (a GPU backend may defer its work to the
  /// present); a backend that draws at once does nothing.
  virtual void Finish() {}

  virtual FontLibrary& fonts() = 0;
  virtual SpriteLibrary& sprites() = 0;

  // Shape helpers on top of FillTriangles.
  /// A quad (lower-left, upper-left, upper-right, lower-right); backends speed up upright ones.
  virtual void FillQuad(const Vec2 corners[4], Color color);
  /// An upright rect given by its lower-left and upper-right corners in canvas units: the same
  /// as FillQuad over its four corners, for the many images that are neither turned nor mirrored.
  virtual void FillUprightRect(Vec2 lowerLeft, Vec2 upperRight, Color color);
  void FillConvex(const std::vector<Vec2>& polygon, Color color);
  void DrawPolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false);

 protected:
  Affine2D m_View;
};

}  // namespace engine
