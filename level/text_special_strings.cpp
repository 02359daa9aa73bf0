/*
 * Cuts level texts at separators and turns the pieces into replaced strings, labelled numbers or a
 * triple of integers. Both parsers build on Split, which hands out views into the caller's text,
 * and copy what they keep before returning. They treat bad input differently: Equations skips a
 * piece it cannot read, while ParseEquals rejects the whole text.
 */
#include "level/text_special_strings.h"

#include "foundation/util/string_util.h"

namespace lumatoy {

namespace {

// The result has at least one part, since the rest after the last separator is added even when
// empty: "1=2=" gives "1", "2" and "". The separator must not be empty, or the search would never
// advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

std::string TextSpecialStrings::ReplaceAll(std::string_view text, std::string_view from,
                                           std::string_view to) {
  // An empty pattern matches at every position without moving start on, so the loop would not end.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    out.append(text.substr(start, at - start)).append(to);
    // The search resumes behind the match in the source, so inserted text is never searched again,
    // even when it contains the pattern.
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::vector<TextSpecialStrings::Equation> TextSpecialStrings::Equations(std::string_view text) {
  std::vector<Equation> pieces;
  for (std::string_view piece : Split(text, "  ")) {
    size_t equals = piece.find('=');
    if (equals == std::string_view::npos) continue;
    std::optional<int32_t> number = StringUtil::TryParseInt(piece.substr(0, equals));
    if (!number) continue;
    // Only the first "=" divides a piece, so "7=a=b" yields number 7 with the label "a=b".
    pieces.push_back({*number, std::string(piece.substr(equals + 1))});
  }
  return pieces;
}

std::optional<std::vector<int>> TextSpecialStrings::ParseEquals(std::string_view text) {
  std::vector<std::string_view> parts = Split(text, "=");
  if (parts.size() != 3) return std::nullopt;
  std::vector<int> numbers;
  for (std::string_view part : parts) {
    std::optional<int32_t> number = StringUtil::TryParseInt(part);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

}  // namespace lumatoy
