#pragma once
// Fonts on SDL_ttf: bytes kept per name, an opened font per (name, pixel size). Unknown names
// measure and draw with the first registered font, so a missing font never hides a text.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/font_library.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TtfFontLibrary final : public FontLibrary {
 public:
  TtfFontLibrary();
  ~TtfFontLibrary() override;

  using FontLibrary::RegisterFont;
  bool RegisterFont(const std::string& name, FontBytes bytes) override;
  FontBytes FontData(const std::string& name) const override;
  bool HasFont(const std::string& name) const override { return m_Bytes.count(name) != 0; }
  float MeasureWidth(const std::string& font, int size, std::string_view line) override;
  float LineHeight(const std::string& font, int size) override;

  /// The opened font for a name at a pixel size, nullptr when no font is registered.
  TTF_Font* Open(const std::string& font, int pixelSize);

 private:
  const std::string* Known(const std::string& font) const;
  void CloseAll(const std::string& name);

  std::map<std::string, FontBytes> m_Bytes;  // shared with the loader, never copied
  std::map<std::pair<std::string, int>, TTF_Font*> m_Open;
  std::string m_First;
  bool m_Ready = false;
};

}  // namespace engine
