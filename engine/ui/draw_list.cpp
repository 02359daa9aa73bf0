#include "engine/ui/draw_list.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace engine {
namespace {

// Writing the list is bound by memory: objects, their component lists and the components lie
// apart on the heap. Each step asks for the object three siblings ahead, its component list
// two ahead and its first component one ahead, each read from what the step before asked for.
void Prefetch(const void* p, size_t bytes) {
  const char* c = static_cast<const char*>(p);
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
}

void PrefetchAhead(const std::vector<std::unique_ptr<GameObject>>& siblings, size_t i) {
  size_t n = siblings.size();
  if (i + 3 < n) Prefetch(siblings[i + 3].get(), sizeof(GameObject));
  if (i + 2 < n) Prefetch(siblings[i + 2]->components().data(), sizeof(void*));
  if (i + 1 < n) {
    const auto& components = siblings[i + 1]->components();
    if (!components.empty()) Prefetch(components.front().get(), 64);
  }
}

}  // namespace

bool DrawList::OutOfDate(const GameObject& root) const {
  return !m_Written || m_Root != &root || m_SceneVersion != root.engine().sceneVersion();
}

void DrawList::Draw(GameObject& root, Renderer& renderer) {
  if (OutOfDate(root)) Write(root);
  if (!m_Placed || m_PlacementChanges != Transform::ChangesOnThisThread()) Place();
  WeighGroups();
  Replay(renderer);
}

void DrawList::Write(GameObject& root) {
  // Read before the walk, so that a change made while writing leaves the list out of date.
  m_SceneVersion = root.engine().sceneVersion();
  m_Root = &root;
  m_Steps.clear();
  m_Objects.clear();
  m_Groups.clear();
  m_Nodes.clear();
  Add(root, -1, -1);
  m_Written = true;
  m_Placed = false;
}

// Parents come before their children in m_Objects, so one pass in order places them all.
void DrawList::Place() {
  m_PlacementChanges = Transform::ChangesOnThisThread();
  m_Placed = true;
  m_Placements.resize(m_Objects.size());
  constexpr size_t kAhead = 4;
  for (size_t i = 0; i < m_Objects.size(); ++i) {
    if (i + kAhead < m_Objects.size()) Prefetch(m_Objects[i + kAhead].transform, 128);
    const WalkedObject& o = m_Objects[i];
    m_Placements[i] = o.transform->PlacedUnder(o.parent < 0 ? nullptr : &m_Placements[o.parent]);
  }
}

// One pass over an object's components finds its groups, mask and graphics: most objects hold
// a single image. The graphics are written down after the pass, since a group later in the
// list still dims them.
void DrawList::Add(GameObject& o, int group, int parent) {
  if (!o.activeSelf() || o.destroyPending()) return;
  Mask* mask = nullptr;
  size_t firstFound = m_Found.size(), firstGroup = m_Groups.size();
  for (auto& c : o.components()) {
    if (c->destroyPending() || !c->enabled()) continue;
    if (auto* g = ComponentCast<Graphic>(c.get())) {
      m_Found.push_back(g);
    } else if (auto* canvasGroup = ComponentCast<CanvasGroup>(c.get())) {
      m_Groups.push_back(canvasGroup);
    } else if (auto* m = ComponentCast<Mask>(c.get()); m && !mask) {
      mask = m;
    }
  }
  if (m_Groups.size() > firstGroup) {
    m_Nodes.push_back({group, firstGroup, m_Groups.size() - firstGroup});
    group = static_cast<int>(m_Nodes.size()) - 1;
  }
  const int self = static_cast<int>(m_Objects.size());
  m_Objects.push_back({&o.transform(), parent});
  for (size_t i = firstFound; i < m_Found.size(); ++i)
    m_Steps.push_back({Kind::Graphic, group, self, m_Found[i], mask});
  m_Found.resize(firstFound);
  if (mask) m_Steps.push_back({Kind::PushClip, group, self, nullptr, nullptr});
  const auto& children = o.children();
  for (size_t i = 0; i < children.size(); ++i) {
    PrefetchAhead(children, i);
    Add(*children[i], group, self);
  }
  if (mask) m_Steps.push_back({Kind::PopClip, group, self, nullptr, nullptr});
}

// A group multiplies the alpha of the groups above, or starts afresh when it ignores them; an
// object whose alpha comes to nothing hides everything below it, even groups that ignore it.
void DrawList::WeighGroups() {
  m_NodeAlpha.resize(m_Nodes.size());
  m_NodeVisible.resize(m_Nodes.size());
  for (size_t i = 0; i < m_Nodes.size(); ++i) {
    const GroupNode& n = m_Nodes[i];  // a node comes after the node above it
    float alpha = n.parent < 0 ? 1.0f : m_NodeAlpha[n.parent];
    for (size_t g = n.first; g < n.first + n.count; ++g)
      alpha = m_Groups[g]->ignoreParentGroups() ? m_Groups[g]->alpha() : alpha * m_Groups[g]->alpha();
    m_NodeAlpha[i] = alpha;
    m_NodeVisible[i] = (n.parent < 0 || m_NodeVisible[n.parent]) && alpha > 0;
  }
}

// The graphics' addresses are all known here, so each step asks for the graphic a few steps
// on: drawing between the loads kept the processor too busy to run ahead to them by itself.
void DrawList::Replay(Renderer& r) const {
  constexpr size_t kAhead = 4;
  for (size_t i = 0; i < m_Steps.size(); ++i) {
    if (i + kAhead < m_Steps.size() && m_Steps[i + kAhead].graphic)
      Prefetch(m_Steps[i + kAhead].graphic, 192);  // colour, shape, sprite
    const Step& s = m_Steps[i];
    switch (s.kind) {
      case Kind::Graphic:
        if (s.group >= 0 && !m_NodeVisible[s.group]) break;
        if (s.mask && !s.mask->showMaskGraphic()) break;
        s.graphic->Draw(r, s.group < 0 ? 1.0f : m_NodeAlpha[s.group], m_Placements[s.object]);
        break;
      case Kind::PushClip: r.PushClip(Mask::ClipRectOf(m_Placements[s.object])); break;
      case Kind::PopClip: r.PopClip(); break;
    }
  }
}

}  // namespace engine
