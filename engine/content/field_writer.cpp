/*
 * Writes object references as JSON in one of three forms: null, a path inside the saved tree, or
 * an index into the externals list. FieldReader looks those indices up again, so the list must
 * keep its order between writing and reading.
 */
#include "engine/content/field_writer.h"

#include <algorithm>

#include "engine/content/object_path.h"
#include "engine/content/template_error.h"
#include "engine/core/game_object.h"

namespace engine {

FieldWriter::FieldWriter(nlohmann::json& fields, std::string path, GameObject& root,
                         const std::string& templateName, std::vector<GameObject*>* externals)
    : m_Fields(fields), m_Path(std::move(path)), m_Root(root), m_TemplateName(templateName),
      m_Externals(externals) {}

nlohmann::json FieldWriter::Reference(GameObject* target, const std::string& path) {
  // Written as an explicit null, so that FieldReader passes null to the slot instead of skipping
  // the field.
  if (!target) return nullptr;
  if (std::optional<std::string> inside = PathInTree(m_Root, *target))
    return nlohmann::json{{"ref", *inside}};
  if (!m_Externals)
    throw TemplateError(m_TemplateName, path,
                        "reference to \"" + target->Path() + "\", which is outside the saved tree");
  auto it = std::find(m_Externals->begin(), m_Externals->end(), target);
  // Taken before push_back, which may invalidate `it`. With two entries listed, a new target gets
  // index 2, while a repeat of the first gets 0 and adds nothing.
  size_t index = static_cast<size_t>(it - m_Externals->begin());
  if (it == m_Externals->end()) m_Externals->push_back(target);
  return nlohmann::json{{"external", index}};
}

void FieldWriter::FieldRef(const char* name, RefSlot& slot) {
  m_Fields[name] = Reference(slot.GetObject(), m_Path + "/" + name);
}

void FieldWriter::FieldRefList(const char* name, RefListSlot& slot) {
  nlohmann::json list = nlohmann::json::array();
  std::string path = m_Path + "/" + name;
  for (size_t i = 0; i < slot.Size(); ++i)
    list.push_back(Reference(slot.GetObject(i), path + "/" + std::to_string(i)));
  m_Fields[name] = std::move(list);
}

}  // namespace engine
