#pragma once
// Paths that name an object inside one tree, as template references write them: "." is the
// tree's root, "A/B" the child B of the root's child A. Among siblings that share a name, the
// first is "Name" and the k-th after it "Name[k]", so every object of a tree has one path.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

/// The path of `target` below `root`, or nothing when `target` is not in root's tree.
std::optional<std::string> PathInTree(const GameObject& root, const GameObject& target);
/// The object at `path` below `root`, or nullptr when no object is there.
GameObject* ResolvePathInTree(GameObject& root, std::string_view path);

}  // namespace engine
