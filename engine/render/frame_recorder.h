#pragma once
// Draws a frame only when it differs from the one on screen. The draw walk goes into the
// recorder, which keeps the calls (with the view each was made under) instead of rasterizing
// them; Flush compares them with the frame last shown and, when anything differs (a tween, a
// moving body, a text, a panel, a resize) or a redraw is asked for, replays them into the real
// renderer. A screen where nothing moves then costs a walk of the canvas, not a raster and a
// present: what a software rasterizer spends most of its time on.
//
//   FrameRecorder frame(renderer);
//   each frame: DrawCanvases(engine, frame); if (frame.Flush()) renderer.Present();

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class FrameRecorder final : public Renderer {
 public:
  explicit FrameRecorder(Renderer& target) : m_Target(target) {}

  /// The next Flush replays even an unchanged frame (the window was exposed or resized, a
  /// screenshot is due, sprites were replaced under their old names).
  void Invalidate() { m_Invalid = true; }
  /// Replays the recorded frame into the target when it differs from the one shown last (or
  /// after Invalidate); true when it did, and the target should then be presented. Starts the
  /// next recording either way.
  bool Flush();
  /// Frames replayed so far.
  long replayed() const { return m_Replayed; }

  Vec2Int OutputSize() const override { return m_Target.OutputSize(); }
  void Clear(Color color) override;
  void FillTriangles(const std::vector<Vec2>& points, Color color) override;
  void FillQuad(const Vec2 corners[4], Color color) override;
  void FillUprightRect(Vec2 lowerLeft, Vec2 upperRight, Color color) override;
  bool DrawSprite(const std::string& name, const Vec2 corners[4], Color tint) override;
  void DrawTextLine(const std::string& font, int size, std::string_view line,
                    const Affine2D& placement, Color color) override;
  void PushClip(Rect canvasRect) override;
  void PopClip() override;
  /// Pixels and screenshots come from the target: Flush first.
  bool ReadPixels(PixelBuffer& out) override { return m_Target.ReadPixels(out); }
  bool SaveScreenshot(const std::string& path) override { return m_Target.SaveScreenshot(path); }
  void Present() override { m_Target.Present(); }
  FontLibrary& fonts() override { return m_Target.fonts(); }
  SpriteLibrary& sprites() override { return m_Target.sprites(); }

 private:
  struct Call {
    enum class Kind : unsigned char { Clear, Triangles, Quad, UprightRect, Sprite, Text, PushClip, PopClip };
    Kind kind = Kind::Clear;
    int size = 0;            ///< font size
    Color color;
    Affine2D view;           ///< the view in force
    Affine2D placement;      ///< text placement
    Rect clip;
    size_t first = 0, count = 0;  ///< points in m_Points
    std::string name;        ///< sprite, or font + '\0' + line
    bool operator==(const Call& o) const;
  };
  Call& Add(Call::Kind kind, Color color = {});
  void Replay(const std::vector<Call>& calls, const std::vector<Vec2>& points);

  Renderer& m_Target;
  std::vector<Call> m_Calls, m_Shown;
  std::vector<Vec2> m_Points, m_ShownPoints;
  bool m_Invalid = true;
  long m_Replayed = 0;
};

}  // namespace engine
