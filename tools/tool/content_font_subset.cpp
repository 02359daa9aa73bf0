/*
 * Decodes UTF-8 into sets of code points and has HarfBuzz rebuild one font face around such a set.
 * The decoder stops a text at its first malformed sequence, while the subsetter signals failure
 * through an empty result. Both only add to or read the caller's set, so texts can be gathered
 * over many calls before a single cut.
 */
#include "tools/tool/content_font_subset.h"

#include <hb-subset.h>
#include <hb.h>

namespace lumatoy::tool {

namespace {

/// The next code point of UTF-8 text, or -1 for a malformed sequence (the position advances).
long NextCodePoint(const std::string& text, size_t& at) {
  unsigned char lead = static_cast<unsigned char>(text[at++]);
  int extra = lead < 0x80         ? 0
              : (lead >> 5) == 6  ? 1
              : (lead >> 4) == 14 ? 2
              : (lead >> 3) == 30 ? 3
                                  : -1;
  if (extra < 0) return -1;
  // The mask keeps the lead byte's payload bits: for C3 A9, extra is 1, C3 & 1f gives 3, and the
  // loop makes (3 << 6) | 29 = E9.
  long cp = extra == 0 ? lead : lead & (0x3f >> extra);
  for (int i = 0; i < extra; ++i, ++at) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) return -1;
    cp = (cp << 6) | (static_cast<unsigned char>(text[at]) & 0x3f);
  }
  return cp;
}

}  // namespace

bool AddCodePoints(const std::string& text, std::set<uint32_t>& out) {
  for (size_t at = 0; at < text.size();) {
    long cp = NextCodePoint(text, at);
    // Code points read before the bad sequence stay in the set.
    if (cp < 0) return false;
    // Control characters such as line breaks are valid text but need no glyph, so they are left
    // out.
    if (cp >= 0x20) out.insert(static_cast<uint32_t>(cp));
  }
  return true;
}

void AddAlwaysKept(std::set<uint32_t>& out) {
  const std::pair<uint32_t, uint32_t> ranges[] = {
      {0x20, 0x7e},     {0xa0, 0xff},     {0x2000, 0x206f},  // ASCII, Latin-1, punctuation
      {0x3000, 0x303f}, {0xff00, 0xffef},                    // CJK punctuation, full-width forms
  };
  for (auto [first, last] : ranges)
    for (uint32_t cp = first; cp <= last; ++cp) out.insert(cp);
}

std::vector<uint8_t> SubsetFont(const std::vector<uint8_t>& font, unsigned face,
                                const std::set<uint32_t>& codePoints, std::string& error) {
  std::vector<uint8_t> result;
  // The blob borrows the font's bytes without copying, so the vector must stay unchanged until the
  // blob is released.
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(font.data()),
                                   static_cast<unsigned>(font.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  if (face >= hb_face_count(blob)) {
    error = "the font file has no face " + std::to_string(face);
    hb_blob_destroy(blob);
    return result;
  }
  hb_face_t* source = hb_face_create(blob, face);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  hb_face_t* subset = nullptr;
  if (input) {
    // The set belongs to the input and is freed with it.
    hb_set_t* unicodes = hb_subset_input_unicode_set(input);
    for (uint32_t cp : codePoints) hb_set_add(unicodes, cp);
    subset = hb_subset_or_fail(source, input);
  }
  if (subset) {
    hb_blob_t* out = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(out, &length);
    // Copied out before the blob that owns the bytes is released.
    if (data && length > 0) result.assign(data, data + length);
    hb_blob_destroy(out);
    hb_face_destroy(subset);
  }
  // Covers a failed input, a failed subset and an empty blob alike.
  if (result.empty()) error = "HarfBuzz could not subset the font";
  if (input) hb_subset_input_destroy(input);
  hb_face_destroy(source);
  hb_blob_destroy(blob);
  return result;
}

}  // namespace lumatoy::tool
