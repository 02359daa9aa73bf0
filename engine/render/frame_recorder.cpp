/*
 * Turns each draw call into an entry that carries the view in force, with its corner or triangle
 * points appended to one shared array. Flush compares that recording with the one last shown; a
 * difference sends it through Replay to the target, after which the two sets of buffers trade
 * places. The recording is emptied either way, so a whole frame has to be drawn between two Flush
 * calls.
 */
#include "engine/render/frame_recorder.h"

#include <cstring>

namespace engine {
namespace {

// Bitwise, so a value that did not change compares equal even where it is not a number.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// `first` is left out because it is the sum of the counts before it, so lists with equal counts
// have equal offsets. The points themselves are compared in Flush.
bool FrameRecorder::Call::operator==(const Call& o) const {
  return kind == o.kind && size == o.size && Same(color, o.color) && Same(view, o.view) &&
         Same(placement, o.placement) && Same(clip, o.clip) && count == o.count &&
         name == o.name;
}

FrameRecorder::Call& FrameRecorder::Add(Call::Kind kind, Color color) {
  Call& call = m_Calls.emplace_back();
  call.kind = kind;
  call.color = color;
  call.view = m_View;
  // Taken before the caller appends its points. It is an index, not a pointer, because m_Points
  // may reallocate as the frame grows.
  call.first = m_Points.size();
  return call;
}

void FrameRecorder::Clear(Color color) { Add(Call::Kind::Clear, color); }

void FrameRecorder::FillTriangles(const std::vector<Vec2>& points, Color color) {
  Call& call = Add(Call::Kind::Triangles, color);
  m_Points.insert(m_Points.end(), points.begin(), points.end());
  call.count = points.size();
}

void FrameRecorder::FillQuad(const Vec2 corners[4], Color color) {
  Call& call = Add(Call::Kind::Quad, color);
  m_Points.insert(m_Points.end(), corners, corners + 4);
  call.count = 4;
}

void FrameRecorder::FillUprightRect(Vec2 lowerLeft, Vec2 upperRight, Color color) {
  Call& call = Add(Call::Kind::UprightRect, color);
  m_Points.push_back(lowerLeft);
  m_Points.push_back(upperRight);
  call.count = 2;
}

bool FrameRecorder::DrawSprite(const std::string& name, const Vec2 corners[4], Color tint) {
  // The caller needs the answer now, though the drawing waits for Flush; an unknown sprite leaves
  // no call behind.
  if (!m_Target.sprites().HasSprite(name)) return false;
  Call& call = Add(Call::Kind::Sprite, tint);
  m_Points.insert(m_Points.end(), corners, corners + 4);
  call.count = 4;
  call.name = name;
  return true;
}

void FrameRecorder::DrawTextLine(const std::string& font, int size, std::string_view line,
                                 const Affine2D& placement, Color color) {
  Call& call = Add(Call::Kind::Text, color);
  call.size = size;
  call.placement = placement;
  call.name.reserve(font.size() + 1 + line.size());
  call.name.append(font).push_back('\0');
  call.name.append(line);
}

void FrameRecorder::PushClip(Rect canvasRect) { Add(Call::Kind::PushClip).clip = canvasRect; }

void FrameRecorder::PopClip() { Add(Call::Kind::PopClip); }

bool FrameRecorder::Flush() {
  // The sizes are compared first so that memcmp stays inside both arrays, and the empty test keeps
  // it from being handed null pointers.
  bool changed = m_Invalid || m_Calls != m_Shown || m_Points.size() != m_ShownPoints.size() ||
                 (!m_Points.empty() && std::memcmp(m_Points.data(), m_ShownPoints.data(),
                                                   m_Points.size() * sizeof(Vec2)) != 0);
  if (changed) {
    Replay(m_Calls, m_Points);
    // Swapped only after Replay has read the new recording. The older frame's buffers are then
    // cleared below, and their capacity serves the next recording.
    std::swap(m_Calls, m_Shown);
    std::swap(m_Points, m_ShownPoints);
    m_Invalid = false;
    ++m_Replayed;
  }
  m_Calls.clear();
  m_Points.clear();
  return changed;
}

void FrameRecorder::Replay(const std::vector<Call>& calls, const std::vector<Vec2>& points) {
  std::vector<Vec2> triangles;
  for (const Call& c : calls) {
    m_Target.SetView(c.view);
    const Vec2* p = points.data() + c.first;
    switch (c.kind) {
      case Call::Kind::Clear: m_Target.Clear(c.color); break;
      case Call::Kind::Triangles:
        // FillTriangles takes a vector, so the slice is copied into one scratch buffer reused
        // across the calls.
        triangles.assign(p, p + c.count);
        m_Target.FillTriangles(triangles, c.color);
        break;
      case Call::Kind::Quad: m_Target.FillQuad(p, c.color); break;
      case Call::Kind::UprightRect: m_Target.FillUprightRect(p[0], p[1], c.color); break;
      case Call::Kind::Sprite: m_Target.DrawSprite(c.name, p, c.color); break;
      case Call::Kind::Text: {
        // The first zero byte ends the font name, so a line may contain zero bytes but a font name
        // must not.
        size_t split = c.name.find('\0');
        m_Target.DrawTextLine(c.name.substr(0, split), c.size,
                              std::string_view(c.name).substr(split + 1), c.placement, c.color);
        break;
      }
      case Call::Kind::PushClip: m_Target.PushClip(c.clip); break;
      case Call::Kind::PopClip: m_Target.PopClip(); break;
    }
  }
  // SetView on the recorder does not reach the target, which still holds the last replayed call's
  // view; this brings the two back in step.
  m_Target.SetView(m_View);
}

}  // namespace engine
