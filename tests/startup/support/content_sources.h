#pragma once
// A small, complete content source tree in a temporary folder (settings, font, the five tables, one
// template naming a text, one sound), for content build tests that change one source at a time.

#include <string>

#include "support/temp_dir.h"

namespace lumatoy::test {

class ContentSources {
 public:
  ContentSources();

  const std::string& root() const { return m_Dir.path(); }
  /// The content source folder.
  std::string source() const { return m_Dir.File("content"); }
  /// A fresh output folder path (not created).
  std::string out(const std::string& name) const { return m_Dir.File(name); }
  /// Writes (or replaces) a source file, relative to the content folder.
  void Write(const std::string& relative, const std::string& text) const;
  void Remove(const std::string& relative) const;

 private:
  TempDir m_Dir;
};

}  // namespace lumatoy::test
