"""Compares the page's PDF with the native program's, page for page.

    compare_pdfs.py PAGE.pdf NATIVE.pdf SCRATCH_DIR

Prints one line per problem and exits 1 when there is any:
- the count of pages and each page's size (pdfinfo), within 0.1 pt;
- the scale square on each page of the page's PDF (pdftoppm at 5 pixels a
  millimetre): its fill spans 50 mm, as on the native pages;
- the fonts (pdffonts): every font of the page's PDF embedded, and the same
  faces as the native PDF's (their names without a subset's tag);
- the outlines: each page of both rendered without its text, and every inked
  pixel of either within 0.3 mm of an inked pixel of the other;
- the whole page, text too, rendered at 200 pixels an inch: every inked pixel
  of either within one pixel (0.13 mm) of the other's ink, and the amounts of
  ink within 2 % of each other. Text in another face misses this by far (in
  Courier, not embedded, 3 to 15 % of the ink lies further off, and the pages
  have 12 to 20 % less ink); in the native face, 0.03 % at most.
"""
import re
import subprocess
import sys
from pathlib import Path

import numpy

DPI = 200
TOLERANCE_MM = 0.3
# Pixels at the edge of a line may be inked on one side of the threshold and
# not on the other; more than this share of unmatched ink is a real difference.
STRAY_SHARE = 0.002
# The whole page, text too: how far off a pixel of ink may be, and by how much
# the amounts of ink may differ.
TEXT_TOLERANCE_PX = 1
INK_SHARE = 0.02


def page_sizes(pdf):
    pages = int(re.search(r"Pages:\s+(\d+)", run(["pdfinfo", pdf])).group(1))
    text = run(["pdfinfo", "-f", "1", "-l", str(pages), pdf])
    return [(float(w), float(h)) for w, h in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", text)]


def run(command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def read_pnm(path):
    data = Path(path).read_bytes()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    magic, width, height = fields[0], int(fields[1]), int(fields[2])
    channels = 3 if magic == b"P6" else 1
    return numpy.frombuffer(data, numpy.uint8, width * height * channels, at).reshape(height, width, channels)


def fonts(pdf):
    """(name without a subset's tag, embedded) of each font pdffonts lists."""
    header, _, *lines = run(["pdffonts", pdf]).splitlines()
    emb = header.index(" emb ") + 1
    return [(re.sub(r"^[A-Z]{6}\+", "", line.split()[0]), line[emb:emb + 3] == "yes") for line in lines]


def ink(pdf, page, scratch, text):
    out = Path(scratch) / f"ink-{Path(pdf).stem}-{page}-{'text' if text else 'lines'}.pgm"
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", *([] if text else ["-dFILTERTEXT"]),
                    "-sDEVICE=pgmraw", f"-r{DPI}", f"-dFirstPage={page}", f"-dLastPage={page}", "-o", str(out), pdf],
                   check=True, capture_output=True)
    image = read_pnm(out)[:, :, 0]
    out.unlink()
    return image < 128


def grown(mask, radius):
    """The mask grown by a disc of `radius` pixels."""
    result = numpy.zeros_like(mask)
    height, width = mask.shape
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            if dx * dx + dy * dy > radius * radius:
                continue
            shifted = numpy.zeros_like(mask)
            ys = slice(max(dy, 0), height + min(dy, 0))
            yd = slice(max(-dy, 0), height + min(-dy, 0))
            xs = slice(max(dx, 0), width + min(dx, 0))
            xd = slice(max(-dx, 0), width + min(-dx, 0))
            shifted[ys, xs] = mask[yd, xd]
            result |= shifted
    return result


def square_mm(pdf, page, scratch):
    base = Path(scratch) / f"square-{page}"
    subprocess.run(["pdftoppm", "-singlefile", "-r", "127", "-f", str(page), "-l", str(page), pdf, str(base)],
                   check=True, capture_output=True)
    image = read_pnm(str(base) + ".ppm").astype(int)
    Path(str(base) + ".ppm").unlink()
    fill = (abs(image[:, :, 0] - 204) <= 3) & (abs(image[:, :, 1] - 229) <= 3) & (image[:, :, 2] >= 252)
    # The square's rows and columns: those that its fill crosses for most of its
    # 250 pixels (a line's smoothed edge gives only a few such pixels).
    columns = numpy.nonzero(fill.sum(axis=0) > 125)[0]
    rows = numpy.nonzero(fill.sum(axis=1) > 125)[0]
    if len(columns) == 0 or len(rows) == 0:
        return None
    return ((columns.max() - columns.min() + 2) / 5, (rows.max() - rows.min() + 2) / 5)


def main():
    page_pdf, native_pdf, scratch = sys.argv[1:4]
    problems = []
    web_fonts, native_fonts = fonts(page_pdf), fonts(native_pdf)
    if not all(embedded for _, embedded in web_fonts):
        problems.append(f"fonts not embedded: {[name for name, embedded in web_fonts if not embedded]}")
    if sorted({name for name, _ in web_fonts}) != sorted({name for name, _ in native_fonts}):
        problems.append(f"the fonts {[name for name, _ in web_fonts]} against the native {[name for name, _ in native_fonts]}")
    web_sizes, native_sizes = page_sizes(page_pdf), page_sizes(native_pdf)
    if len(web_sizes) != len(native_sizes):
        problems.append(f"{len(web_sizes)} pages against the native {len(native_sizes)}")
    radius = int(TOLERANCE_MM / 25.4 * DPI)
    for page, (web_size, native_size) in enumerate(zip(web_sizes, native_sizes), start=1):
        if max(abs(a - b) for a, b in zip(web_size, native_size)) > 0.1:
            problems.append(f"page {page}: {web_size} pt against the native {native_size} pt")
            continue
        square = square_mm(page_pdf, page, scratch)
        if square is None or max(abs(side - 50) for side in square) > 0.5:
            problems.append(f"page {page}: the scale square measures {square} mm")
        for text, reach, words in ((False, radius, f"{TOLERANCE_MM} mm, without text"),
                                   (True, TEXT_TOLERANCE_PX, f"{TEXT_TOLERANCE_PX} pixel, with text")):
            web, native = ink(page_pdf, page, scratch, text), ink(native_pdf, page, scratch, text)
            if web.shape != native.shape:
                problems.append(f"page {page}: rendered {web.shape} against the native {native.shape}")
                break
            for name, one, other in (("the page's", web, native), ("the native", native, web)):
                stray = int((one & ~grown(other, reach)).sum())
                if stray > STRAY_SHARE * max(int(one.sum()), 1):
                    problems.append(f"page {page}: {stray} of {int(one.sum())} inked pixels of {name} PDF "
                                    f"are more than {words} from the other's")
            if text and abs(int(web.sum()) - int(native.sum())) > INK_SHARE * max(int(native.sum()), 1):
                problems.append(f"page {page}: {int(web.sum())} inked pixels against the native {int(native.sum())}")
    print(f"{len(web_sizes)} pages compared")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
