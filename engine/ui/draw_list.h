#pragma once
// What a canvas draws, in order: each graphic with its object's placement, the clips of its
// masks and the canvas groups that dim them. The list is written by walking the canvas and then
// drawn frame after frame until an object or component comes, goes, moves in the hierarchy or
// is switched on or off: on a canvas of thousands of objects the walk costs more than the
// drawing. When only placements changed, the placements alone are worked out again, from the
// transforms the list keeps. What the list reads as it draws — colours, sprites, texts, shapes,
// group alphas, whether a mask shows its graphic — may change between writes.

#include <vector>

#include "engine/core/transform.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Mask;
class Renderer;

class DrawList {
 public:
  DrawList() = default;
  // A copy starts empty: the steps point into the original's scene.
  DrawList(const DrawList&) {}
  DrawList& operator=(const DrawList&) {
    m_Written = m_Placed = false;
    return *this;
  }

  /// Draws the canvas under `root`, writing the list again first when it is out of date.
  void Draw(GameObject& root, Renderer& renderer);
  /// Whether the next Draw of `root` writes the list again (placements aside).
  bool OutOfDate(const GameObject& root) const;

 private:
  enum class Kind : unsigned char { Graphic, PushClip, PopClip };
  struct Step {
    Kind kind;
    int group = -1;          // the group node that dims it; -1 for none
    int object = -1;         // its object in m_Objects (the mask's, for PushClip)
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;    // a graphic on a mask's object draws only while the mask shows it
  };
  /// An object the walk drew, or went through to reach what it drew.
  struct WalkedObject {
    const Transform* transform;
    int parent;              // in m_Objects; -1 for the canvas root
  };
  /// The canvas groups of one object, dimming everything at and below it.
  struct GroupNode {
    int parent;              // the node above; -1 at the top
    size_t first, count;     // its groups in m_Groups, in component order
  };

  void Write(GameObject& root);
  void Add(GameObject& o, int group, int parent);
  void Place();
  void WeighGroups();
  void Replay(Renderer& renderer) const;

  std::vector<Step> m_Steps;
  std::vector<WalkedObject> m_Objects;      // parents before children
  std::vector<Placement> m_Placements;  // of m_Objects, as of m_PlacementChanges
  std::vector<CanvasGroup*> m_Groups;
  std::vector<GroupNode> m_Nodes;
  std::vector<float> m_NodeAlpha;       // worked out at each draw
  std::vector<char> m_NodeVisible;
  std::vector<Graphic*> m_Found;        // the graphics of the objects on the way down
  const GameObject* m_Root = nullptr;
  unsigned long m_SceneVersion = 0, m_PlacementChanges = 0;
  bool m_Written = false;
  bool m_Placed = false;  // m_Placements match m_Objects
};

}  // namespace engine
