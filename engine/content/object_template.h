#pragma once
// An object template: a named tree of objects with their components and fields, held as parsed
// JSON (the format is in TEMPLATE_FORMAT.md). Parsing checks only that the text is JSON with an
// object at the top; the tree itself is checked when it is instantiated, against the registry.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class ObjectTemplate {
 public:
  ObjectTemplate() = default;
  /// Throws TemplateError when `document` is not a JSON object.
  ObjectTemplate(std::string name, nlohmann::json document);

  /// Parses template text; throws TemplateError naming the template on malformed JSON.
  static ObjectTemplate Parse(std::string name, std::string_view text);
  /// Reads a template file; the template is named after the file's stem.
  static ObjectTemplate Load(const std::string& path);

  const std::string& name() const { return m_Name; }
  const nlohmann::json& document() const { return m_Document; }
  /// The template as indented JSON text.
  std::string Dump() const { return m_Document.dump(2); }

 private:
  std::string m_Name;
  nlohmann::json m_Document = nlohmann::json::object();
};

}  // namespace engine
