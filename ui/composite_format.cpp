/*
 * Builds a text by walking the format once, copying plain characters and handing each placeholder
 * body to AppendPlaceholder, which picks and pads one argument. Inserted arguments are not scanned
 * again, so braces inside them stay as they are. A stray brace or a bad number throws FormatError
 * with the whole format in its message, and no partial text is returned.
 */
#include "ui/composite_format.h"

#include <charconv>
#include <cstdlib>

namespace lumatoy {
namespace {

// Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so "é", two bytes long,
// counts as 1 and padding goes by code points.
size_t CodePoints(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

int ParseNumber(std::string_view text, std::string_view format, const char* what) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so end must reach the end of the
  // text: "1x" fails, as do an empty text and a number too large for int.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw FormatError("format \"" + std::string(format) + "\": " + what + " \"" + std::string(text) +
                      "\" is not a number");
  return value;
}

/// Appends the argument that the placeholder body "n[,w][:f]" names.
void AppendPlaceholder(std::string& out, std::string_view body, std::string_view format,
                       const std::vector<std::string>& args) {
  std::string_view indexPart = body.substr(0, body.find_first_of(",:"));
  int index = ParseNumber(indexPart, format, "placeholder index");
  if (index < 0 || static_cast<size_t>(index) >= args.size())
    throw FormatError("format \"" + std::string(format) + "\" uses {" + std::to_string(index) + "} but has " +
                      std::to_string(args.size()) + " argument(s)");
  int width = 0;
  // A comma after the colon belongs to the ignored format part, as in "{0:#,##0}". With no colon,
  // find gives npos, which is larger than any comma position, and substr then takes the rest of
  // the body.
  if (size_t comma = body.find(','); comma != std::string_view::npos && comma < body.find(':'))
    width = ParseNumber(body.substr(comma + 1, body.find(':') - comma - 1), format, "alignment");
  const std::string& arg = args[static_cast<size_t>(index)];
  size_t length = CodePoints(arg);
  // Width 5 or -5 with "ab" gives a pad of 3; a longer argument gets 0 and is not cut. Comparing
  // first keeps the unsigned subtraction from wrapping.
  size_t pad = static_cast<size_t>(std::abs(width)) > length ? static_cast<size_t>(std::abs(width)) - length : 0;
  if (width > 0) out.append(pad, ' ');
  out += arg;
  if (width < 0) out.append(pad, ' ');
}

}  // namespace

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw FormatError("format \"" + std::string(format) + "\" has an unmatched '}'");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    // Doubled braces are tested before placeholders: "{{{0}}}" with the argument "a" gives "{a}".
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos)
      throw FormatError("format \"" + std::string(format) + "\" has an unclosed '{'");
    AppendPlaceholder(out, format.substr(i + 1, close - i - 1), format, args);
    i = close;
  }
  return out;
}

}  // namespace lumatoy
