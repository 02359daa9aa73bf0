#pragma once
// A malformed or unreadable data table, or a lookup the table cannot answer. The message names
// the file and, for format errors, the line: "Language_ui.txt:12: data line has no '='".

#include <stdexcept>
#include <string>

namespace lumatoy {

class TableError : public std::runtime_error {
 public:
  /// `line` 0 means the error belongs to no single line.
  TableError(std::string file, int line, std::string message)
      : std::runtime_error(Format(file, line, message)),
        m_File(std::move(file)),
        m_Line(line),
        m_Message(std::move(message)) {}

  const std::string& file() const { return m_File; }
  int line() const { return m_Line; }
  const std::string& message() const { return m_Message; }

 private:
  static std::string Format(const std::string& file, int line, const std::string& message) {
    // Appended piece by piece: GCC 12 misreads the chained temporaries as overlapping copies.
    std::string text = file;
    if (line > 0) {
      text += ':';
      text += std::to_string(line);
    }
    text += ": ";
    text += message;
    return text;
  }
  std::string m_File;
  int m_Line;
  std::string m_Message;
};

}  // namespace lumatoy
