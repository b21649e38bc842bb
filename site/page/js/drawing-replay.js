// The template's PDF, drawn with jsPDF from the drawing that the program's
// page layout recorded: the same pages, paths and text as the PDF of the
// command line. The drawing is text, one command a line (its first line
// "canopex-drawing 1"); lengths are millimetres, y down from the page's top
// left corner.
//
// jsPDF is given page coordinates only: the drawing's transformation (translate,
// scale, quarter turn, rotation) is kept here and applied to each point as the path is
// built, and to line widths, dashes and text sizes when they are used, as a
// drawing library applies its transformation.

const firstLine = 'canopex-drawing 1';

// Each command and the count of its numbers (-1: any count); `words` for the
// commands whose text runs to the end of the line.
const commandShapes = {
  title: { numbers: 0, words: true },
  page: { numbers: 2 },
  endpage: { numbers: 0 },
  save: { numbers: 0 },
  restore: { numbers: 0 },
  translate: { numbers: 2 },
  scale: { numbers: 1 },
  turn: { numbers: 0 },
  rotate: { numbers: 1 },
  clip: { numbers: 4 },
  colour: { numbers: 3 },
  width: { numbers: 1 },
  dash: { numbers: -1 },
  join: { numbers: 0, words: true },
  cap: { numbers: 0, words: true },
  move: { numbers: 2 },
  line: { numbers: 2 },
  close: { numbers: 0 },
  rect: { numbers: 4 },
  circle: { numbers: 3 },
  stroke: { numbers: 0 },
  fill: { numbers: 0 },
  text: { numbers: 3, words: true },
};

function unescaped(words) {
  return words.replace(/\\(.)/g, (whole, c) => (c === 'n' ? '\n' : c === '\\' ? '\\' : whole));
}

// The commands of a recorded drawing: {name, numbers, words}. A line that does
// not fit the format throws, naming the line, so that a drawing from another
// version of the program is refused rather than drawn wrong.
export function parseDrawing(text) {
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  if (lines[0] !== firstLine) throw new Error(`not a recorded drawing (first line "${lines[0] ?? ''}")`);
  const commands = [];
  for (let index = 1; index < lines.length; index += 1) {
    const line = lines[index];
    const space = line.indexOf(' ');
    const name = space < 0 ? line : line.slice(0, space);
    const rest = space < 0 ? '' : line.slice(space + 1);
    const shape = commandShapes[name];
    const fault = (why) => new Error(`drawing line ${index + 1} ("${line}"): ${why}`);
    if (!shape) throw fault('unknown command');
    let numbers = [];
    let words = '';
    if (shape.words) {
      const fields = shape.numbers > 0 ? rest.split(' ') : [];
      numbers = fields.slice(0, shape.numbers).map(Number);
      words = unescaped(shape.numbers > 0 ? fields.slice(shape.numbers).join(' ') : rest);
    } else {
      numbers = rest === '' ? [] : rest.split(' ').map(Number);
    }
    if (shape.numbers >= 0 && numbers.length !== shape.numbers) throw fault(`needs ${shape.numbers} numbers`);
    if (numbers.some((n) => !Number.isFinite(n))) throw fault('a number that is none');
    commands.push({ name, numbers, words });
  }
  return commands;
}

// An affine transformation [a, b, c, d, e, f]: (x, y) -> (a x + c y + e, b x + d y + f).
const identity = [1, 0, 0, 1, 0, 0];
function multiply(m, n) {
  // m then n's own frame: the result maps a point through n first, then m.
  return [
    m[0] * n[0] + m[2] * n[1], m[1] * n[0] + m[3] * n[1],
    m[0] * n[2] + m[2] * n[3], m[1] * n[2] + m[3] * n[3],
    m[0] * n[4] + m[2] * n[5] + m[4], m[1] * n[4] + m[3] * n[5] + m[5],
  ];
}
function apply(m, x, y) { return [m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]]; }
// How much the transformation stretches a length (it is a scale and turns only).
function stretch(m) { return Math.hypot(m[0], m[1]); }

function freshState() {
  return { matrix: identity, colour: [0, 0, 0], width: 0.5, dash: [], join: 'miter', cap: 'butt' };
}

const pointsPerMm = 72 / 25.4;
// A quarter circle as a cubic Bezier: the control points' distance, per radius.
const kappa = 0.5522847498307936;

// Draws `drawingText` with `JsPdf` (jsPDF's constructor) and returns the PDF as
// a Uint8Array. Its text is set in `face`, the TrueType file of the native
// PDF's monospaced face as a binary string, embedded (the glyphs used) under
// the face's own PostScript name, as the native PDF names it; the PDF names no
// other font.
export function replayDrawing(drawingText, JsPdf, face) {
  const commands = parseDrawing(drawingText);
  let doc = null;
  let title = '';
  let state = freshState();
  let saved = [];
  let path = [];  // ['m'|'l'|'c'|'h', page coordinates...]

  const page = () => {
    if (!doc) throw new Error('the drawing draws before its first page');
    return doc;
  };
  const point = (x, y) => apply(state.matrix, x, y);
  const useColour = () => {
    const [r, g, b] = state.colour.map((level) => level * 255);
    page().setDrawColor(r, g, b);
    page().setFillColor(r, g, b);
    page().setTextColor(r, g, b);
  };
  const emitPath = () => {
    for (const [op, ...xy] of path) {
      if (op === 'm') doc.moveTo(xy[0], xy[1]);
      else if (op === 'l') doc.lineTo(xy[0], xy[1]);
      else if (op === 'c') doc.curveTo(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5]);
      else doc.close();
    }
    path = [];
  };

  for (const { name, numbers: n, words } of commands) {
    switch (name) {
      case 'title':
        title = words;
        break;
      case 'page': {
        const [width, height] = n;
        const orientation = width > height ? 'landscape' : 'portrait';
        if (!doc) {
          doc = new JsPdf({ unit: 'mm', format: [width, height], orientation, compress: true, putOnlyUsedFonts: true });
          doc.setProperties({ title, creator: 'canopex' });
          const faceName = JsPdf.API.TTFFont.open(Uint8Array.from(face, (c) => c.charCodeAt(0))).name.postscriptName;
          doc.addFileToVFS('pdf-mono.ttf', face);
          doc.addFont('pdf-mono.ttf', faceName, 'normal', 'normal', 'Identity-H');
          doc.setFont(faceName, 'normal');
        } else {
          doc.addPage([width, height], orientation);
        }
        state = freshState();
        saved = [];
        path = [];
        break;
      }
      case 'endpage':
        while (saved.length > 0) {
          page().restoreGraphicsState();
          saved.pop();
        }
        break;
      case 'save':
        saved.push({ ...state });
        page().saveGraphicsState();
        break;
      case 'restore':
        if (saved.length === 0) throw new Error('the drawing restores a state it did not save');
        state = saved.pop();
        page().restoreGraphicsState();
        break;
      case 'translate':
        state.matrix = multiply(state.matrix, [1, 0, 0, 1, n[0], n[1]]);
        break;
      case 'scale':
        state.matrix = multiply(state.matrix, [n[0], 0, 0, n[0], 0, 0]);
        break;
      case 'turn':
        state.matrix = multiply(state.matrix, [0, 1, -1, 0, 0, 0]);
        break;
      case 'rotate': {
        // From +x towards +y, y down.
        const turn = n[0] * Math.PI / 180;
        const [cos, sin] = [Math.cos(turn), Math.sin(turn)];
        state.matrix = multiply(state.matrix, [cos, sin, -sin, cos, 0, 0]);
        break;
      }
      case 'clip': {
        const [x, y, w, h] = n;
        const corners = [point(x, y), point(x + w, y), point(x + w, y + h), point(x, y + h)];
        page().moveTo(...corners[0]);
        for (const corner of corners.slice(1)) doc.lineTo(...corner);
        doc.close();
        doc.clip();
        doc.discardPath();
        break;
      }
      case 'colour':
        state.colour = n;
        break;
      case 'width':
        state.width = n[0];
        break;
      case 'dash':
        state.dash = n;
        break;
      case 'join':
        state.join = words;
        break;
      case 'cap':
        state.cap = words;
        break;
      case 'move':
        path.push(['m', ...point(n[0], n[1])]);
        break;
      case 'line':
        path.push(['l', ...point(n[0], n[1])]);
        break;
      case 'close':
        path.push(['h']);
        break;
      case 'rect': {
        const [x, y, w, h] = n;
        path.push(['m', ...point(x, y)], ['l', ...point(x + w, y)], ['l', ...point(x + w, y + h)],
          ['l', ...point(x, y + h)], ['h']);
        break;
      }
      case 'circle': {
        const [cx, cy, r] = n;
        const k = kappa * r;
        // From the rightmost point, a quarter at a time, back to it.
        const quarters = [
          [cx + r, cy + k, cx + k, cy + r, cx, cy + r],
          [cx - k, cy + r, cx - r, cy + k, cx - r, cy],
          [cx - r, cy - k, cx - k, cy - r, cx, cy - r],
          [cx + k, cy - r, cx + r, cy - k, cx + r, cy],
        ];
        path.push(['m', ...point(cx + r, cy)]);
        for (const q of quarters) path.push(['c', ...point(q[0], q[1]), ...point(q[2], q[3]), ...point(q[4], q[5])]);
        break;
      }
      case 'stroke': {
        const s = stretch(state.matrix);
        useColour();
        doc.setLineWidth(state.width * s);
        doc.setLineDashPattern(state.dash.map((length) => length * s), 0);
        doc.setLineJoin(state.join);
        doc.setLineCap(state.cap);
        emitPath();
        doc.stroke();
        break;
      }
      case 'fill':
        useColour();
        emitPath();
        doc.fill();
        break;
      case 'text': {
        const [x, y, size] = n;
        const m = state.matrix;
        const [px, py] = point(x, y);
        // The direction of the text's base line on the page, y down; jsPDF
        // turns text counter-clockwise with y up.
        const angle = -Math.atan2(m[1], m[0]) * 180 / Math.PI;
        useColour();
        doc.setFontSize(size * stretch(m) * pointsPerMm);
        doc.text(words, px, py, angle === 0 ? { baseline: 'alphabetic' } : { baseline: 'alphabetic', angle });
        break;
      }
      default:
        throw new Error(`unknown drawing command ${name}`);
    }
  }
  if (!doc) throw new Error('the drawing has no page');
  return new Uint8Array(doc.output('arraybuffer'));
}
