/*
 * Turns template text or a file into an ObjectTemplate. Load passes the text on to Parse, and
 * Parse passes the JSON to the constructor, so each route meets the same check of the top value.
 */
#include "engine/content/object_template.h"

#include <filesystem>

#include "engine/content/template_error.h"
#include "engine/platform/file_system.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, nlohmann::json document)
    : m_Name(std::move(name)), m_Document(std::move(document)) {
  if (!m_Document.is_object()) throw TemplateError(m_Name, "", "the top of a template must be an object");
}

ObjectTemplate ObjectTemplate::Parse(std::string name, std::string_view text) {
  // The false turns parse exceptions off; malformed text gives a discarded value, reported below
  // with the template's name.
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) throw TemplateError(name, "", "not valid JSON");
  return ObjectTemplate(std::move(name), std::move(document));
}

ObjectTemplate ObjectTemplate::Load(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  FileResult<std::string> text = FileSystem::ReadText(path, 64ull << 20);
  if (!text.ok()) throw TemplateError(name, "", text.error);
  return Parse(std::move(name), text.value);
}

}  // namespace engine
