#pragma once
// Sets a component's fields from the "fields" object of a template: each reflected field takes
// its value when the template names it; a value of the wrong type, a broken reference, or a
// name the component does not reflect is a TemplateError.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"

namespace engine {

class FieldReader final : public FieldVisitor {
 public:
  /// `path` is the JSON pointer of `fields`; references resolve inside `root`'s tree.
  FieldReader(const nlohmann::json& fields, std::string path, GameObject& root,
              const std::string& templateName, const std::vector<GameObject*>* externals);

  /// After Reflect: fails on a field the component did not list.
  void CheckAllUsed(const char* componentType) const;

  void Field(const char* name, bool& value) override { Take(name, value); }
  void Field(const char* name, int& value) override { Take(name, value); }
  void Field(const char* name, float& value) override { Take(name, value); }
  void Field(const char* name, std::string& value) override { Take(name, value); }
  void Field(const char* name, Vec2& value) override { Take(name, value); }
  void Field(const char* name, Vec3& value) override { Take(name, value); }
  void Field(const char* name, Color& value) override { Take(name, value); }
  void Field(const char* name, std::vector<int>& value) override { Take(name, value); }
  void Field(const char* name, std::vector<float>& value) override { Take(name, value); }
  void Field(const char* name, std::vector<std::string>& value) override { Take(name, value); }
  void Field(const char* name, std::vector<Vec2>& value) override { Take(name, value); }
  void Field(const char* name, std::vector<Vec3>& value) override { Take(name, value); }
  void FieldRef(const char* name, RefSlot& slot) override;
  void FieldRefList(const char* name, RefListSlot& slot) override;
  using FieldVisitor::Field;

 private:
  template <class T>
  void Take(const char* name, T& value);
  const nlohmann::json* Find(const char* name);
  /// The object a reference value names (nullptr for null); fails on a broken one.
  GameObject* Resolve(const nlohmann::json& j, const std::string& path) const;
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const;

  const nlohmann::json& m_Fields;
  std::string m_Path;
  GameObject& m_Root;
  const std::string& m_TemplateName;
  const std::vector<GameObject*>* m_Externals;
  std::vector<const char*> m_Used;  // names as Reflect passed them (string literals)
};

}  // namespace engine
