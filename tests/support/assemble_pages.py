# The printed template assembled as a maker does it, and measured against the
# SVG's cut line (tests/native/e2e_template_assembly_test.cpp runs it).
# argv: the PDF, the SVG, a scratch folder, pixels a millimetre. Prints the
# number of the pattern's pages, the share of the SVG's cut line that the
# assembled pages carry, rightly assembled and wrongly, and the count of
# pattern pages whose drawing area holds none of the piece as matched.
import sys, re, subprocess, numpy as np
pdf, svg, folder, k = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
dpi = 25.4 * k
info = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True).stdout
pages = int(re.search(r'Pages:\s+(\d+)', info).group(1))

def ppm(path):
    data = open(path, 'rb').read()
    parts = data.split(maxsplit=4)
    w, h = int(parts[1]), int(parts[2])
    return np.frombuffer(parts[4][:w * h * 3], dtype=np.uint8).reshape(h, w, 3).astype(int)

def bands(mask, axis):
    # Runs of rows (axis 1) or columns (axis 0) where the strip's grey fills
    # most of the line: the strips, as (start, end) in pixels.
    share = mask.mean(axis=axis)
    on = share > 0.25
    runs, start = [], None
    for i, v in enumerate(on):
        if v and start is None: start = i
        if not v and start is not None: runs.append((start, i)); start = None
    if start is not None: runs.append((start, len(on)))
    return [r for r in runs if r[1] - r[0] >= 2 * k]

placed = {}
for p in range(1, pages + 1):
    base = f'{folder}/page{p}'
    subprocess.run(['pdftoppm', '-r', str(dpi), '-f', str(p), '-l', str(p),
                    '-singlefile', pdf, base], check=True)
    colour = ppm(base + '.ppm')
    image = colour.min(axis=2).astype(np.uint8)
    text = subprocess.run(['pdftotext', '-f', str(p), '-l', str(p), '-layout', pdf, '-'],
                          capture_output=True, text=True).stdout
    m = re.search(r'row (\d+), column (\d+)', text)
    if not m: continue  # the title and map, or the layout on the fabric: no part of the pattern
    # The strips' grey: neutral, as nothing else on the page is at that level.
    grey = ((colour.max(axis=2) - colour.min(axis=2)) <= 3) & (image >= 222) & (image <= 236)
    columns = bands(grey, 0)   # upright strips: x ranges
    rows = bands(grey, 1)      # level strips: y ranges
    placed[(int(m.group(1)), int(m.group(2)))] = (image, columns, rows)

# Where a strip ends towards the page's inside (left, top) or its edge (right,
# bottom): the strip's far side, which the trim line at its near side leaves
# as it is.
def strip_towards(entry, side):
    image, columns, rows = entry
    h, w = image.shape
    if side == 'left':   c = [r for r in columns if r[0] < w / 2]; return c[0][1] if c else None
    if side == 'right':  c = [r for r in columns if r[1] > w / 2]; return c[-1][1] if c else None
    if side == 'top':    c = [r for r in rows if r[0] < h / 2]; return c[0][1] if c else None
    if side == 'bottom': c = [r for r in rows if r[1] > h / 2]; return c[-1][1] if c else None

def assembled(error):
    # Offsets from the first page kept, join by join: this page's strip over
    # the neighbour's, plus `error` pixels a join.
    first = min(placed)
    offsets, queue = {first: (0, 0)}, [first]
    while queue:
        here = queue.pop()
        ox, oy = offsets[here]
        r, c = here
        for there, side, other in (((r, c + 1), 'right', 'left'), ((r + 1, c), 'bottom', 'top'),
                                   ((r, c - 1), 'left', 'right'), ((r - 1, c), 'top', 'bottom')):
            if there not in placed or there in offsets: continue
            a, b = strip_towards(placed[here], side), strip_towards(placed[there], other)
            if a is None or b is None: continue
            if side in ('right', 'bottom'): step = a - b + error
            else: step = a - b - error
            offsets[there] = (ox + step, oy) if side in ('left', 'right') else (ox, oy + step)
            queue.append(there)
    assert len(offsets) == len(placed), 'a page joins no other'
    xs = [o[0] for o in offsets.values()]; ys = [o[1] for o in offsets.values()]
    h, w = next(iter(placed.values()))[0].shape
    canvas = np.full((max(ys) - min(ys) + h, max(xs) - min(xs) + w), 255, dtype=np.uint8)
    corners = {}
    for key, (ox, oy) in offsets.items():
        x, y = ox - min(xs), oy - min(ys)
        canvas[y:y + h, x:x + w] = np.minimum(canvas[y:y + h, x:x + w], placed[key][0])
        corners[key] = (x, y)
    return canvas < 160, corners, (h, w)

# The SVG's cut line, as pixels.
text = open(svg).read()
d = re.search(r'id="cut-line" d="([^"]+)"', text).group(1)
pts = np.array([float(v) for v in re.findall(r'-?[0-9.]+', d)]).reshape(-1, 2)
pts = np.vstack([pts, pts[:1]])
dense = []
for a, b in zip(pts[:-1], pts[1:]):
    n = max(1, int(np.hypot(*(b - a)) * k * 2))
    for t in np.linspace(0, 1, n, endpoint=False): dense.append(a + (b - a) * t)
dense = np.array(dense) * k
dense -= dense.min(axis=0)
line = np.zeros((int(dense[:, 1].max()) + 2, int(dense[:, 0].max()) + 2), dtype=bool)
line[dense[:, 1].astype(int), dense[:, 0].astype(int)] = True
# The piece itself, the line and what it encloses, row by row (even-odd).
piece = line.copy()
outline = (pts - pts.min(axis=0)) * k
for row in range(piece.shape[0]):
    y = row + 0.5
    a, b = outline[:-1], outline[1:]
    crossing = (a[:, 1] > y) != (b[:, 1] > y)
    xs = np.sort(a[crossing, 0] + (y - a[crossing, 1]) * (b[crossing, 0] - a[crossing, 0]) /
                 (b[crossing, 1] - a[crossing, 1]))
    for x0, x1 in zip(xs[::2], xs[1::2]): piece[row, int(x0):int(x1) + 1] = True

def fast_length(n):
    # The least 2^a 3^b 5^c at or above n: a length the FFT does quickly. The
    # correlation is the same at any length that holds it whole.
    best = 2 * n
    p2 = 1
    while p2 < best:
        p3 = p2
        while p3 < best:
            p5 = p3
            while p5 < n: p5 *= 5
            best = min(best, p5)
            p3 *= 3
        p2 *= 2
    return best

def carried(ink):
    # Ink within a pixel of each line pixel, at the best shift of the line and
    # the best of its quarter turns (the pages may carry the gore turned).
    grown = ink.copy()
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1): grown |= np.roll(np.roll(ink, dy, 0), dx, 1)
    best = (0, None, 0, 0)
    # One size that holds the correlation with the line at each turn.
    H = fast_length(grown.shape[0] + max(line.shape))
    W = fast_length(grown.shape[1] + max(line.shape))
    f = np.fft.rfft2(grown.astype(float), (H, W))
    for turns in range(4):
        shape = np.rot90(line, turns)
        g = np.fft.rfft2(shape[::-1, ::-1].astype(float), (H, W))
        corr = np.fft.irfft2(f * g, (H, W))
        y, x = np.unravel_index(np.argmax(corr), corr.shape)
        if corr[y, x] / shape.sum() > best[0]:
            best = (corr[y, x] / shape.sum(), np.rot90(piece, turns), y - shape.shape[0] + 1,
                    x - shape.shape[1] + 1)
    return best

# Every page of the pattern holds some of the piece (its cut line, or what the
# line encloses), where the match puts it.
def blank_pages(assembly, match, margin):
    ink, corners, (h, w) = assembly
    share, shape, y0, x0 = match
    placed_line = np.zeros(ink.shape, dtype=bool)
    ys, xs = np.nonzero(shape)
    ys, xs = ys + y0, xs + x0
    keep = (ys >= 0) & (xs >= 0) & (ys < ink.shape[0]) & (xs < ink.shape[1])
    placed_line[ys[keep], xs[keep]] = True
    m = int(margin * k)
    return sum(1 for (x, y) in corners.values()
               if not placed_line[y + m:y + h - m, x + m:x + w - m].any())

right = assembled(0)
match = carried(right[0])
wrong = carried(assembled(int(round(-10 * k)))[0])
print(len(placed), '%.4f' % match[0], '%.4f' % wrong[0], blank_pages(right, match, 10))
