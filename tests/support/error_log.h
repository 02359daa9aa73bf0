#pragma once
// Collects the error lines logged while it lives, with the console quiet.

#include <string>
#include <vector>

namespace lumatoy::test {

class ErrorLog {
 public:
  ErrorLog();
  ~ErrorLog();
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
  /// Whether an error line containing `part` was logged.
  bool Contains(const std::string& part) const;

  std::vector<std::string> lines;

 private:
  int m_Token = 0;
};

}  // namespace lumatoy::test
