#pragma once
// The one error type of templates: malformed JSON, an unknown component or field, a value of the
// wrong type, a broken reference. The message names the template and the JSON path.

#include <stdexcept>
#include <string>

namespace engine {

class TemplateError : public std::runtime_error {
 public:
  /// `path` is a JSON pointer into the template ("/children/0/components/1/fields/speed").
  TemplateError(const std::string& templateName, const std::string& path, const std::string& what)
      : std::runtime_error("template \"" + templateName + "\" at " + (path.empty() ? "/" : path) +
                           ": " + what),
        m_Path(path) {}
  const std::string& path() const { return m_Path; }

 private:
  std::string m_Path;
};

}  // namespace engine
