#pragma once
// Settles the layout of a subtree at once: content-size fitters from the leaves up, then
// layout groups from the top down, twice, so sizes that depend on each other converge.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(Transform& root);
  /// The end-of-frame pass: fitters as above, but groups rearrange only when something they
  /// depend on changed (see LayoutGroup::ChangedSinceArrange).
  static void RebuildChanged(Transform& root);
  /// The same pass over enrolled layout components only (see UiSystem::TrackLayout): those
  /// live, enabled and active under a canvas root, fitters deepest first, then groups from the
  /// top down, twice. Drops the references of destroyed components.
  static void RebuildTracked(std::vector<Ref<Component>>& layouts);
  /// Enrols a layout component with its engine's UiSystem (none: nothing to do).
  static void Track(Component& layout);
};

}  // namespace engine
