#pragma once
// Text handling of the trick texts: blanking words and reading the numbers they hold.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumatoy {

class TextSpecialStrings {
 public:
  /// One "number=label" piece of an equation list.
  struct Equation {
    int number = 0;
    std::string label;
  };

  /// `text` with every occurrence of `from` (not empty) replaced by `to`, left to right.
  static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
  /// The pieces of `text` between double spaces that read "number=label", in order; pieces
  /// without "=" or whose number is not an integer are left out.
  static std::vector<Equation> Equations(std::string_view text);
  /// The three integers of "a=b=c", or nothing when the text is not of that form.
  static std::optional<std::vector<int>> ParseEquals(std::string_view text);
};

}  // namespace lumatoy
