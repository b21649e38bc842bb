"""Makes the console's font, site/page/fonts/console-437.woff2: DejaVu Sans
Mono (Debian's fonts-dejavu-core) cut down to the glyphs of code page 437, as
the program's glyph table (terminal/cp437_glyphs.cpp) lists them, and
renamed as the font's licence asks of a changed font; the licence beside it.

    /usr/bin/python3 site/fonts/make-console-font.py

Needs python3-fonttools and python3-brotli. The font is kept in the
repository, so that building the site needs neither; run this again only
when the glyph table changes.
"""
import re
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parents[2]
SOURCE = Path("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")
OUT = ROOT / "site/page/fonts/console-437.woff2"
# The font's licence goes with it.
LICENCE = Path("/usr/share/doc/fonts-dejavu-core/copyright")


def glyph_table():
    text = (ROOT / "src/terminal/cp437_glyphs.cpp").read_text(encoding="utf-8")
    table = text[text.index("glyphs = {"):text.index("};")]
    escapes = {"\\\\": "\\", "\\'": "'", "\\u00A0": "\u00a0"}
    characters = [escapes.get(c, c) for c in re.findall(r"U'(\\\\|\\'|\\u00A0|[^'])'", table)]
    if len(characters) != 256:
        sys.exit(f"make-console-font: the glyph table has {len(characters)} entries, not 256")
    return sorted({ord(c) for c in characters} | {ord("_")})


def main():
    code_points = glyph_table()
    font = TTFont(SOURCE)
    missing = [c for c in code_points if c not in font.getBestCmap()]
    if missing:
        sys.exit("make-console-font: the font lacks " + ", ".join(f"U+{c:04X}" for c in missing))
    options = subset.Options()
    options.layout_features = []
    options.name_IDs = [0, 1, 2, 4, 5, 6, 13, 14]
    options.notdef_outline = True
    options.hinting = False  # a third of the size; browsers smooth the outlines anyway
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=code_points)
    subsetter.subset(font)
    font["name"].setName("Console 437", 1, 3, 1, 0x409)
    font["name"].setName("Console 437", 4, 3, 1, 0x409)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    font.flavor = "woff2"
    font.save(str(OUT))
    (OUT.parent / "console-437-licence.txt").write_bytes(LICENCE.read_bytes())
    print(f"{OUT.relative_to(ROOT)}: {OUT.stat().st_size} bytes, {len(code_points)} characters")


if __name__ == "__main__":
    main()
