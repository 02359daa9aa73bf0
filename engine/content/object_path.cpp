/*
 * Translates between an object and its path below a root. PathInTree climbs from the target to the
 * root and joins the segments in reverse; ResolvePathInTree walks down one segment at a time. Both
 * count namesakes in sibling order, so a path holds only while names and order stay the same.
 */
#include "engine/content/object_path.h"

#include <charconv>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

namespace {
// Needs an object that has a parent; PathInTree stops before the root and so never passes it.
// Among children A, B, A the last one gives "A[1]".
std::string Segment(const GameObject& object) {
  const GameObject* parent = object.parent();
  int sameNameBefore = 0;
  for (auto& sibling : parent->children()) {
    if (sibling.get() == &object) break;
    if (sibling->name() == object.name()) ++sameNameBefore;
  }
  if (sameNameBefore == 0) return object.name();
  return object.name() + "[" + std::to_string(sameNameBefore) + "]";
}

GameObject* ChildNamed(GameObject& parent, std::string_view name, int occurrence) {
  for (auto& child : parent.children())
    if (child->name() == name && occurrence-- == 0) return child.get();
  return nullptr;
}

/// A segment is an exact child name first; failing that "Name[k]" picks the k-th namesake.
GameObject* ResolveSegment(GameObject& parent, std::string_view segment) {
  if (GameObject* exact = ChildNamed(parent, segment, 0)) return exact;
  size_t open = segment.rfind('[');
  // An empty segment, as in "A//B", has no '[' and returns here before back() is called on it.
  if (open == std::string_view::npos || segment.back() != ']') return nullptr;
  // For "Slot[12]", open is 4 and the size 8, which leaves 8 - 4 - 2 = 2 digits.
  std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
  int index = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The end test refuses trailing text such as "2x", and empty brackets fail in from_chars.
  if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return nullptr;
  return ChildNamed(parent, segment.substr(0, open), index);
}
}  // namespace

std::optional<std::string> PathInTree(const GameObject& root, const GameObject& target) {
  if (&target == &root) return std::string(".");
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &target; o != &root; o = o->parent()) {
    // Climbing ran past a top-level object without meeting the root, so the target belongs to
    // another tree.
    if (!o) return std::nullopt;
    chain.push_back(o);
  }
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += Segment(**it);
  }
  return path;
}

GameObject* ResolvePathInTree(GameObject& root, std::string_view path) {
  if (path == ".") return &root;
  if (path.empty()) return nullptr;
  GameObject* current = &root;
  while (current) {
    size_t slash = path.find('/');
    current = ResolveSegment(*current, path.substr(0, slash));
    if (slash == std::string_view::npos) return current;
    path.remove_prefix(slash + 1);
  }
  return nullptr;
}

}  // namespace engine
