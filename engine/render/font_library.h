#pragma once
// Fonts registered by name from their file bytes, with a font per language and a default, and
// the text measurement layout needs. Sizes and results are in canvas units.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A font file's bytes, shared with whoever loaded them: a font library keeps the buffer (not
/// a copy) for as long as the font is registered.
using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

class FontLibrary {
 public:
  virtual ~FontLibrary() = default;

  /// Registers TrueType/OpenType/collection bytes under `name` (replacing an older one, whose
  /// buffer is let go); false with a log line when the bytes are not a usable font, and the
  /// older font stays.
  virtual bool RegisterFont(const std::string& name, FontBytes bytes) = 0;
  /// The same for bytes the library is to own alone.
  bool RegisterFont(const std::string& name, std::vector<uint8_t> bytes) {
    return RegisterFont(name, std::make_shared<const std::vector<uint8_t>>(std::move(bytes)));
  }
  /// The buffer registered under `name`, null when none.
  virtual FontBytes FontData(const std::string& name) const = 0;
  virtual bool HasFont(const std::string& name) const = 0;
  /// Width and height of one line (no line breaks) set in `font` at `size`.
  virtual float MeasureWidth(const std::string& font, int size, std::string_view line) = 0;
  /// Distance between the tops of two lines.
  virtual float LineHeight(const std::string& font, int size) = 0;

  /// Font for texts of `language` that name no font of their own.
  void SetLanguageFont(const std::string& language, const std::string& font);
  void SetDefaultFont(const std::string& font) { m_Default = font; }
  void SetLanguage(const std::string& language) { m_Language = language; }
  const std::string& language() const { return m_Language; }
  /// The font a text asking for `requested` ("" for the default) uses: the requested one when
  /// registered, else the current language's font, else the default.
  std::string Resolve(const std::string& requested) const;

  /// Changes whenever a font is registered, so cached measurements know to start over.
  unsigned generation() const { return m_Generation; }

 protected:
  void FontsChanged() { ++m_Generation; }

 private:
  unsigned m_Generation = 0;
  std::map<std::string, std::string> m_LanguageFonts;
  std::string m_Default;
  std::string m_Language;
};

/// Decodes the next UTF-8 code point at `pos` (advancing it); malformed bytes give U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& pos);

}  // namespace engine
