#pragma once
// Finding a component of a type without a dynamic_cast per call. Every concrete component class
// gets a small index the first time one of its objects is asked about; each target type keeps,
// per index, whether that class converts to it and at which offset. The cast itself runs once
// per (class, target) pair; later lookups are two loads and a compare.

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {

/// The index of a concrete class, the same for every object of it (thread safe).
int ComponentTypeIndex(const std::type_info& type);

/// What one concrete class gives when cast to a target type.
struct CastEntry {
  signed char state = 0;  ///< 0 not yet known, 1 converts, -1 does not
  std::ptrdiff_t offset = 0;
};

}  // namespace detail

/// `component` as a T (a component class or an interface it implements), or nullptr.
template <class T>
T* ComponentCast(Component* component);

}  // namespace engine
