#pragma once
// How the terminal shows the code page 437 glyphs, from the locale.
#include "terminal/cp437_glyphs.h"

namespace canopex::system {

// Utf8 when the character set of the locale in effect (LC_CTYPE, which main
// takes from the environment) is UTF-8.
terminal::GlyphEncoding localeGlyphEncoding();

}  // namespace canopex::system
