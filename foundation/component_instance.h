#pragma once
// The shared lookup of the component singleton bases: the held instance when it is still alive
// in the current engine, else the first active T in the loaded scenes, else a new scene object
// named after T carrying a new T. Holding a Ref means an instance destroyed with its scene (or
// with a test's engine) reads as absent instead of dangling.

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace lumatoy::detail {

/// The engine singletons resolve through; a clear error when none is current.
inline engine::Engine& CurrentEngine(const char* typeName) {
  engine::Engine* current = engine::Engine::Current();
  if (!current)
    throw std::logic_error(std::string(typeName) + ".Instance read with no current engine");
  return *current;
}

template <class T>
bool HeldInCurrent(const engine::Ref<T>& held) {
  return held && &held->engine() == engine::Engine::Current();
}

template <class T>
T* FindOrCreate(engine::Ref<T>& held, bool mayCreate = true) {
  if (HeldInCurrent(held)) return held.Get();
  engine::Engine& current = CurrentEngine(T::kTypeName);
  if (T* found = current.template FindObjectOfType<T>()) {
    held = found;
    return found;
  }
  if (!mayCreate) return nullptr;
  engine::GameObject* object = current.CreateObject(T::kTypeName);
  T* made = object->GetComponent<T>();
  if (!made) made = object->AddComponent<T>();
  held = made;
  return made;
}

}  // namespace lumatoy::detail
