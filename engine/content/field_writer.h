/*
 * Stores each value a component shows during Reflect under the field's name. Plain values go
 * through Put to field_json::Write; references go through Reference, which compares the target
 * with the root's tree to choose their form. The writer keeps references to the JSON object, the
 * root and the template name, so all three must outlive it.
 */
#pragma once
// Collects a component's reflected fields into the "fields" object of a template.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/field_json.h"
#include "engine/core/fields.h"

namespace engine {

class FieldWriter final : public FieldVisitor {
 public:
  /// References are written as paths inside `root`'s tree; see TemplateWriter for `externals`.
  FieldWriter(nlohmann::json& fields, std::string path, GameObject& root,
              const std::string& templateName, std::vector<GameObject*>* externals);

  void Field(const char* name, bool& value) override { Put(name, value); }
  void Field(const char* name, int& value) override { Put(name, value); }
  void Field(const char* name, float& value) override { Put(name, value); }
  void Field(const char* name, std::string& value) override { Put(name, value); }
  void Field(const char* name, Vec2& value) override { Put(name, value); }
  void Field(const char* name, Vec3& value) override { Put(name, value); }
  void Field(const char* name, Color& value) override { Put(name, value); }
  void Field(const char* name, std::vector<int>& value) override { Put(name, value); }
  void Field(const char* name, std::vector<float>& value) override { Put(name, value); }
  void Field(const char* name, std::vector<std::string>& value) override { Put(name, value); }
  void Field(const char* name, std::vector<Vec2>& value) override { Put(name, value); }
  void Field(const char* name, std::vector<Vec3>& value) override { Put(name, value); }
  void FieldRef(const char* name, RefSlot& slot) override;
  void FieldRefList(const char* name, RefListSlot& slot) override;
  using FieldVisitor::Field;

 private:
  // Takes the value as const although the visitor interface passes it mutable for FieldReader's
  // sake; a plain field is not changed by being written.
  template <class T>
  void Put(const char* name, const T& value) {
    m_Fields[name] = field_json::Write(value);
  }
  // Throws TemplateError for a target outside the root's tree when there is no externals list to
  // hold it.
  nlohmann::json Reference(GameObject* target, const std::string& path);

  // Must be null or an object: operator[] with a name turns null into an object and throws on
  // other JSON types.
  nlohmann::json& m_Fields;
  std::string m_Path;
  GameObject& m_Root;
  const std::string& m_TemplateName;
  // Belongs to the caller; Reference appends to it.
  std::vector<GameObject*>* m_Externals;
};

}  // namespace engine
