/*
 * Picks the glyph encoding from the locale's codeset name, falling back to ASCII.
 */
#include "system/terminal/locale_glyph_encoding.h"

#include <langinfo.h>
#include <strings.h>

namespace canopex::system {

terminal::GlyphEncoding localeGlyphEncoding() {
  const char* codeset = nl_langinfo(CODESET);
  // Letter case is ignored, so "utf-8" and "UTF8" both match.
  if (codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0)) {
    return terminal::GlyphEncoding::Utf8;
  }
  return terminal::GlyphEncoding::Ascii;
}

}  // namespace canopex::system
