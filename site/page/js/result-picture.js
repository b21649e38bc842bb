// The picture of the result: the gore drawn from the program's own SVG of it
// (the cut line, the sewing line, the centre line and the vent as the file
// has them), with its length along the centre line and its width at the base,
// and beside it the gores laid out on the fabric, the picture `--layout`
// writes, with the fabric they need.

const svgNamespace = 'http://www.w3.org/2000/svg';
// Dimension labels are kept at this size on the screen, whatever the scale.
const labelPixels = 13;
// The advance of the program's monospaced face, in text sizes (src/template/text_metrics.h).
const characterAdvance = 0.6;

function parsedSvg(text) {
  const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
  const root = parsed.documentElement;
  if (root.nodeName !== 'svg') throw new Error('the program\'s SVG did not parse');
  const svg = document.importNode(root, true);
  // Sized by the page: the file's millimetres would draw it at full size.
  svg.removeAttribute('width');
  svg.removeAttribute('height');
  return svg;
}

// The points of a path of straight lines ("M x y L x y ... Z").
export function pathPoints(d) {
  const numbers = d.match(/-?\d+(\.\d+)?/g)?.map(Number) ?? [];
  const points = [];
  for (let i = 0; i + 1 < numbers.length; i += 2) points.push({ x: numbers[i], y: numbers[i + 1] });
  return points;
}

// The sewing line's length along the centre line (apex, or the vent's edge,
// to the base) and its width at the base, in mm; y grows towards the base.
export function goreDimensions(sewPath) {
  const points = pathPoints(sewPath);
  const top = Math.min(...points.map((p) => p.y));
  const base = Math.max(...points.map((p) => p.y));
  const atBase = points.filter((p) => base - p.y < 0.01).map((p) => p.x);
  return { length: base - top, width: Math.max(...atBase) - Math.min(...atBase), top, base,
    left: Math.min(...atBase), right: Math.max(...atBase) };
}

const centimetres = (mm) => `${(mm / 10).toFixed(1)} cm`;

function element(name, attributes, text) {
  const made = document.createElementNS(svgNamespace, name);
  for (const [key, value] of Object.entries(attributes)) made.setAttribute(key, String(value));
  if (text !== undefined) made.textContent = text;
  return made;
}

function arrowHead(x, y, dx, dy, size) {
  // A filled triangle pointing along (dx, dy) with its tip at (x, y).
  const nx = -dy, ny = dx;
  const points = [[x, y], [x - dx * size + nx * size * 0.4, y - dy * size + ny * size * 0.4],
    [x - dx * size - nx * size * 0.4, y - dy * size - ny * size * 0.4]];
  return element('polygon', { class: 'dimension-arrow', points: points.map((p) => p.join(',')).join(' ') });
}

// The layout's gore numbers, and its fabric's width and length from the
// program's words ("1.30 m of 150 cm wide"), to be kept legible on the screen
// (placeLayoutLabels): the file's numbers are sized for the fabric, a few
// pixels high once the whole fabric fits a phone.
function layoutLabels(picture, fabric) {
  const rectangle = pathPoints(picture.querySelector('#fabric')?.getAttribute('d') ?? '');
  const texts = [...picture.querySelectorAll('text')];
  const numbers = texts.filter((text) => /^\d+$/.test(text.textContent.trim()));
  // The file's other words (the fabric's width and length, "selvage",
  // "grain") are sized for the fabric too: the picture says the width and
  // length itself, legibly, and the caption the rest.
  for (const text of texts) if (!numbers.includes(text)) text.remove();
  // The program places a number by its left end and base line (a monospaced
  // face's advance, a capital's height): from those, its centre.
  const centres = numbers.map((text) => {
    const size = Number(text.getAttribute('font-size'));
    const x = Number(text.getAttribute('x')) + text.textContent.trim().length * characterAdvance * size / 2;
    return { text, x, y: Number(text.getAttribute('y')) - size * 0.35, size };
  });
  for (const { text, x, y } of centres) {
    text.classList.add('gore-number');
    text.setAttribute('x', x);
    text.setAttribute('y', y);
    text.setAttribute('text-anchor', 'middle');
    text.setAttribute('dominant-baseline', 'central');
  }
  const said = /^([\d.]+ m) of ([\d.]+ cm) wide/.exec(fabric);
  if (rectangle.length < 4 || !said) return { picture, centres, fabric: null };
  const xs = rectangle.map((p) => p.x), ys = rectangle.map((p) => p.y);
  const edges = { left: Math.min(...xs), right: Math.max(...xs), top: Math.min(...ys), bottom: Math.max(...ys) };
  const [x0, y0, width, height] = picture.getAttribute('viewBox').split(/\s+/).map(Number);
  const group = element('g', { id: 'fabric-dimensions' });
  const widthLabel = element('text', { class: 'dimension-text', 'text-anchor': 'middle' }, `${said[2]} wide`);
  const lengthLabel = element('text', { class: 'dimension-text', 'text-anchor': 'middle' }, said[1]);
  group.append(widthLabel, lengthLabel);
  picture.append(group);
  return { picture, centres, fabric: { edges, widthLabel, lengthLabel, box: [x0, y0, width, height] } };
}

function haloed(text, size) {
  text.setAttribute('font-size', size);
  text.setAttribute('stroke', '#fff');
  text.setAttribute('stroke-width', size * 0.25);
  text.setAttribute('paint-order', 'stroke');
}

function placeLayoutLabels({ picture, centres, fabric }) {
  const shown = picture.getBoundingClientRect();
  if (shown.width === 0 || shown.height === 0) return;
  const box = picture.viewBox.baseVal;
  let unit = Math.max(box.width / shown.width, box.height / shown.height);
  // Room above and left of the fabric for its width and its length.
  if (fabric) {
    const [x0, y0, width, height] = fabric.box;
    const room = Math.max(0, labelPixels * unit * 1.4 - 10);
    picture.setAttribute('viewBox', `${x0 - room} ${y0 - room} ${width + room} ${height + room}`);
    unit = Math.max((width + room) / shown.width, (height + room) / shown.height);
  }
  for (const { text, size } of centres) haloed(text, Math.max(size, labelPixels * unit));
  if (!fabric) return;
  const size = labelPixels * unit;
  const { edges, widthLabel, lengthLabel } = fabric;
  haloed(widthLabel, size);
  haloed(lengthLabel, size);
  widthLabel.setAttribute('x', (edges.left + edges.right) / 2);
  widthLabel.setAttribute('y', edges.top - size * 0.5);
  const x = edges.left - size * 0.5, y = (edges.top + edges.bottom) / 2;
  lengthLabel.setAttribute('x', x);
  lengthLabel.setAttribute('y', y);
  lengthLabel.setAttribute('transform', `rotate(-90 ${x} ${y})`);
}

export class ResultPicture {
  constructor() {
    this.box = document.getElementById('result-pictures');
    this.hint = document.getElementById('result-hint');
    this.gore = document.getElementById('gore-picture');
    this.goreCaption = document.getElementById('gore-caption');
    this.layout = document.getElementById('layout-picture');
    this.layoutCaption = document.getElementById('layout-caption');
    this.resized = new ResizeObserver(() => this.placeLabels());
    this.resized.observe(this.gore);
    this.resized.observe(this.layout);
  }

  clear(words) {
    this.box.hidden = true;
    this.gore.replaceChildren();
    this.layout.replaceChildren();
    this.labels = null;
    this.layoutLabels = null;
    this.hint.hidden = false;
    if (words) this.hint.textContent = words;
  }

  // `svg`: the program's gore.svg; `layout`: {svg, fabric} or {error};
  // `gores`: how many to cut.
  show(svg, layout, gores) {
    const picture = parsedSvg(svg);
    const sew = picture.querySelector('#sew-line');
    const dimensions = goreDimensions(sew.getAttribute('d'));
    const [x0, y0, width, height] = picture.getAttribute('viewBox').split(/\s+/).map(Number);
    const room = height * 0.12;  // under the base, for its width
    picture.setAttribute('viewBox', `${x0} ${y0} ${width} ${height + room}`);
    picture.setAttribute('role', 'img');
    picture.setAttribute('aria-labelledby', 'gore-caption');
    const centre = picture.querySelector('#centre-line');
    const cx = centre ? Number(centre.getAttribute('x1')) : (dimensions.left + dimensions.right) / 2;
    const group = element('g', { id: 'dimensions' });
    const baseY = dimensions.base + room * 0.3;
    group.append(
      element('line', { class: 'dimension', x1: cx, y1: dimensions.top, x2: cx, y2: dimensions.base }),
      element('line', { class: 'dimension', x1: dimensions.left, y1: baseY, x2: dimensions.right, y2: baseY }),
    );
    const lengthLabel = element('text', { class: 'dimension-text', 'text-anchor': 'middle' }, centimetres(dimensions.length));
    const widthLabel = element('text', { class: 'dimension-text', 'text-anchor': 'middle' }, centimetres(dimensions.width));
    group.append(lengthLabel, widthLabel);
    picture.append(group);
    this.gore.replaceChildren(picture);
    this.labels = { picture, group, lengthLabel, widthLabel, dimensions, cx, baseY, arrows: [] };
    this.goreCaption.replaceChildren(
      `One gore (cut ${gores} of them): the `, Object.assign(document.createElement('span'), { className: 'legend-cut', textContent: 'cut line' }),
      ' solid, the ', Object.assign(document.createElement('span'), { className: 'legend-sew', textContent: 'sewing line' }),
      ` dashed; ${centimetres(dimensions.length)} along the centre line, ${centimetres(dimensions.width)} wide at the base.`,
    );

    this.layoutLabels = null;
    if (layout.error) {
      this.layout.replaceChildren();
      this.layoutCaption.textContent = `No layout on the fabric: ${layout.error}`;
    } else {
      const laid = parsedSvg(layout.svg);
      laid.setAttribute('role', 'img');
      laid.setAttribute('aria-labelledby', 'layout-caption');
      this.layout.replaceChildren(laid);
      const fabric = layout.fabric.replace(/^fabric: /, '');
      this.layoutCaption.textContent = `The ${gores} gores laid out on the fabric: ${fabric}.`;
      this.layoutLabels = layoutLabels(laid, fabric);
    }
    this.hint.hidden = true;
    this.box.hidden = false;
    this.placeLabels();
  }

  // The labels and arrow heads at their size on the screen, with a halo that
  // keeps them legible over the lines.
  placeLabels() {
    if (this.layoutLabels) placeLayoutLabels(this.layoutLabels);
    const labels = this.labels;
    if (!labels) return;
    const shown = labels.picture.getBoundingClientRect();
    if (shown.width === 0 || shown.height === 0) return;
    // mm per CSS px: the drawing is scaled to fit the box's width or height.
    const box = labels.picture.viewBox.baseVal;
    const unit = Math.max(box.width / shown.width, box.height / shown.height);
    const size = labelPixels * unit;
    const { dimensions: d, cx, baseY } = labels;
    for (const label of [labels.lengthLabel, labels.widthLabel]) {
      label.setAttribute('font-size', size);
      label.setAttribute('stroke', '#fff');
      label.setAttribute('stroke-width', size * 0.25);
      label.setAttribute('paint-order', 'stroke');
    }
    labels.lengthLabel.setAttribute('x', cx);
    labels.lengthLabel.setAttribute('y', d.top + d.length * 0.45);
    labels.widthLabel.setAttribute('x', (d.left + d.right) / 2);
    labels.widthLabel.setAttribute('y', baseY + size * 1.1);
    for (const arrow of labels.arrows) arrow.remove();
    const head = 7 * unit;
    labels.arrows = [arrowHead(cx, d.top, 0, -1, head), arrowHead(cx, d.base, 0, 1, head),
      arrowHead(d.left, baseY, -1, 0, head), arrowHead(d.right, baseY, 1, 0, head)];
    labels.group.prepend(...labels.arrows);
  }
}
