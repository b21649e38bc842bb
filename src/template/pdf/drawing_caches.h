#pragma once
// The caches that the drawing libraries keep for the whole process (cairo's and
// fontconfig's), dropped so that a leak checker sees a clean end. Once, at the
// program's exit; nothing to drop where the PDF is only recorded.

namespace canopex::templates {

void releaseDrawingCaches();

}  // namespace canopex::templates
