#pragma once
// A fresh folder per test, removed with everything in it afterwards, so tests run in parallel.

#include <string>

namespace lumatoy::test {

class TempDir {
 public:
  /// A new folder "lumatoy-<prefix>-XXXXXX" under the system temporary folder.
  explicit TempDir(const std::string& prefix = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_Path; }
  std::string File(const std::string& name) const { return m_Path + "/" + name; }
  std::string operator/(const std::string& name) const { return File(name); }

 private:
  std::string m_Path;
};

}  // namespace lumatoy::test
