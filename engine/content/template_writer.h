#pragma once
// Writes an object tree as template JSON: the inverse of TemplateBuilder, used to save authored
// content and to clone objects. Every reflected field is written; object and transform
// properties only when they differ from their defaults, so templates stay readable.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/object_template.h"

namespace engine {

class GameObject;

class TemplateWriter {
 public:
  /// Without `externals`, a reference to an object outside the tree is a TemplateError (a saved
  /// template cannot point outside itself); with it, such objects are listed there and written
  /// as {"external": index}, which is how a clone keeps them.
  explicit TemplateWriter(std::string templateName, std::vector<GameObject*>* externals = nullptr)
      : m_TemplateName(std::move(templateName)), m_Externals(externals) {}

  nlohmann::json Write(GameObject& root);

 private:
  nlohmann::json WriteObject(GameObject& object, GameObject& root, const std::string& path);

  std::string m_TemplateName;
  std::vector<GameObject*>* m_Externals;
};

/// The tree of `root` as a template named `templateName`.
ObjectTemplate WriteTemplate(GameObject& root, std::string templateName);

}  // namespace engine
