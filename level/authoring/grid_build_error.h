#pragma once
// A level entry the grid builder cannot build: a builder template that cannot be loaded, a trick
// component that is not registered, a cell outside the grid. The message names the level file
// and the entry.

#include <stdexcept>
#include <string>

namespace lumatoy {

class GridBuildError : public std::runtime_error {
 public:
  explicit GridBuildError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace lumatoy
