#pragma once
// A trick level that cannot be composed: a damaged level file or description, an object path
// that names nothing, a component that is not registered yet, a text id missing from its table,
// a field the component does not have. Carries the source file and the place in it (a JSON
// pointer or an entry), so the content build can report them apart.

#include <stdexcept>
#include <string>

namespace lumatoy {

class LevelComposeError : public std::runtime_error {
 public:
  LevelComposeError(std::string source, std::string place, std::string detail)
      : std::runtime_error(source + ": " + (place.empty() ? "" : place + ": ") + detail),
        m_Source(std::move(source)),
        m_Place(std::move(place)),
        m_Detail(std::move(detail)) {}

  const std::string& source() const { return m_Source; }
  const std::string& place() const { return m_Place; }
  const std::string& detail() const { return m_Detail; }

 private:
  std::string m_Source, m_Place, m_Detail;
};

}  // namespace lumatoy
