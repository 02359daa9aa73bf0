#pragma once
// Field reflection: a component lists its authorable fields once, in Reflect(FieldVisitor&),
// and every tool that reads or writes fields (templates, cloning, the inspector of the content
// build) walks that list. A visitor may read the field's value, write it, or both.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

/// Adapts one reference field of any Ref<T> type to the visitor. Template references always
/// name an object; a component reference takes that object's first component of its type.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  /// The object the reference points at now (the component's object for a component ref).
  virtual GameObject* GetObject() const = 0;
  /// Points the reference at `object`; false when the object has no suitable component.
  virtual bool SetObject(GameObject* object) = 0;
  /// Name of the referenced type, for error messages.
  virtual const char* TypeLabel() const = 0;
};

class RefListSlot {
 public:
  virtual ~RefListSlot() = default;
  virtual size_t Size() const = 0;
  virtual GameObject* GetObject(size_t index) const = 0;
  virtual void Clear() = 0;
  /// Appends a reference to `object` (a null entry for nullptr); false as RefSlot::SetObject.
  virtual bool Append(GameObject* object) = 0;
  virtual const char* TypeLabel() const = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, int& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, Vec2& value) = 0;
  virtual void Field(const char* name, Vec3& value) = 0;
  virtual void Field(const char* name, Color& value) = 0;
  virtual void Field(const char* name, std::vector<int>& value) = 0;
  virtual void Field(const char* name, std::vector<float>& value) = 0;
  virtual void Field(const char* name, std::vector<std::string>& value) = 0;
  virtual void Field(const char* name, std::vector<Vec2>& value) = 0;
  virtual void Field(const char* name, std::vector<Vec3>& value) = 0;
  virtual void FieldRef(const char* name, RefSlot& slot) = 0;
  virtual void FieldRefList(const char* name, RefListSlot& slot) = 0;

  /// Enumerations travel as their integer value.
  template <class E>
    requires std::is_enum_v<E>
  void Field(const char* name, E& value) {
    int v = static_cast<int>(value);
    Field(name, v);
    value = static_cast<E>(v);
  }
  template <class T>
  void Field(const char* name, Ref<T>& ref);
  template <class T>
  void Field(const char* name, std::vector<Ref<T>>& refs);
};

}  // namespace engine

// The member templates above are defined in game_object.h, which knows GameObject.
