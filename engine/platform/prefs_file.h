#pragma once
// The text form of the Prefs store, one entry a line, readable in any editor:
//
//   lumatoy-prefs 1
//   i<TAB>key<TAB>42
//   f<TAB>key<TAB>0.25
//   s<TAB>key<TAB>some text
//   end<TAB><entry count><TAB><CRC-32 of every byte above this line, 8 hex digits>
//
// Keys and texts may hold any bytes: backslash, tab, CR, LF and the other control bytes are
// written as \\ \t \r \n and \xHH; everything else (UTF-8 included) is written as is. The end
// line makes a truncated or altered file detectable.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsMap = std::map<std::string, PrefsValue>;

namespace PrefsFile {
std::string Encode(const PrefsMap& values);
/// Fills `out` and returns "" on success, otherwise the reason the text is not a valid store.
std::string Decode(std::string_view text, PrefsMap& out);

std::string Escape(std::string_view raw);
/// False when `escaped` holds a malformed escape.
bool Unescape(std::string_view escaped, std::string& out);
}  // namespace PrefsFile

}  // namespace engine
