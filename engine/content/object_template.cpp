#include "engine/content/object_template.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/template_error.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, nlohmann::json document)
    : m_Name(std::move(name)), m_Document(std::move(document)) {
  if (!m_Document.is_object()) throw TemplateError(m_Name, "", "the top of a template must be an object");
}

ObjectTemplate ObjectTemplate::Parse(std::string name, std::string_view text) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) throw TemplateError(name, "", "not valid JSON");
  return ObjectTemplate(std::move(name), std::move(document));
}

ObjectTemplate ObjectTemplate::Load(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TemplateError(name, "", "cannot read file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(std::move(name), text.str());
}

}  // namespace engine
