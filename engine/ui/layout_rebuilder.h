#pragma once
// Settles the layout of a subtree at once: content-size fitters from the leaves up, then
// layout groups from the top down, twice, so sizes that depend on each other converge.

#include "engine/core/transform.h"

namespace engine {

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(Transform& root);
  /// The end-of-frame pass: fitters as above, but groups rearrange only when something they
  /// depend on changed (see LayoutGroup::ChangedSinceArrange).
  static void RebuildChanged(Transform& root);
};

}  // namespace engine
