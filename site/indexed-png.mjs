// A PNG of few colours made smaller: its pixels put on a palette of at most
// `colours` entries (the commonest colours, each other colour on the nearest
// one, compared with alpha premultiplied), written as an indexed PNG. For
// flat drawings such as the site's icon, whose only other colours are the
// edges' blends.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { decode, encode } = require('fast-png');

export function indexedPng(bytes, colours = 32) {
  const image = decode(bytes);
  if (image.depth !== 8 || image.channels !== 4) throw new Error(`indexed-png: not an 8-bit RGBA PNG (${image.channels} channels of ${image.depth} bits)`);
  const { data } = image;
  const key = (at) => ((data[at] << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3]) >>> 0;
  const counts = new Map();
  for (let at = 0; at < data.length; at += 4) counts.set(key(at), (counts.get(key(at)) ?? 0) + 1);
  const rgba = (k) => [k >>> 24, (k >>> 16) & 255, (k >>> 8) & 255, k & 255];
  // The see-through entries first: the PNG's alpha table covers the palette's
  // first entries only.
  const palette = [...counts.entries()].sort((a, b) => b[1] - a[1] || a[0] - b[0]).slice(0, colours)
    .map(([k]) => rgba(k)).sort((a, b) => (a[3] === 255) - (b[3] === 255));
  const distance = ([r, g, b, a], [pr, pg, pb, pa]) =>
    ((r * a - pr * pa) ** 2 + (g * a - pg * pa) ** 2 + (b * a - pb * pa) ** 2) / 65025 + (a - pa) ** 2;
  const entryOf = new Map();
  const indices = new Uint8Array(data.length / 4);
  for (let at = 0; at < data.length; at += 4) {
    const k = key(at);
    if (!entryOf.has(k)) {
      const colour = rgba(k);
      let best = 0;
      palette.forEach((entry, index) => {
        if (distance(colour, entry) < distance(colour, palette[best])) best = index;
      });
      entryOf.set(k, best);
    }
    indices[at / 4] = entryOf.get(k);
  }
  return encode({ width: image.width, height: image.height, data: indices, depth: 8, channels: 1, palette },
    { zlib: { level: 9 } });
}
