// The template's options (paper, seam, hem, vent, units) and the downloads of gore.pdf,
// gore.svg and gore.dxf. The program itself judges the options, with the
// command line's own words, and writes the files; the PDF comes as a recorded
// drawing that jsPDF draws here.

const fields = ['paper', 'seam', 'hem', 'vent', 'units'];
// The allowances' defaults in each unit: a change of unit replaces the other's.
const defaults = { mm: { seam: '5', hem: '10' }, in: { seam: '1/4', hem: '3/8' } };
const storageKey = 'canopex.template';
const mimeTypes = { pdf: 'application/pdf', svg: 'image/svg+xml', dxf: 'application/dxf' };
// A PDF of more pages than this is asked about before it is made: a typing
// slip (1120 for 112) can make hundreds.
export const PAGES_ASKED_ABOUT = 30;

// "PDF, 9 pages of A4" gives "9 pages of A4"; the count of pages, if any.
export function whatItGives(description) {
  const what = description.replace(/^[A-Z]+, /, '');
  const pages = /^(\d+) pages? of /.exec(what);
  return { what, pages: pages ? Number(pages[1]) : null };
}

// What draws the PDF, fetched when a PDF is first wanted: jsPDF
// (vendor/jspdf.js, bundled by site/build-site.mjs), the replay of the
// recorded drawing, and the face of the native PDF's text (fonts/pdf-mono.ttf)
// as the binary string that jsPDF reads.
function loadPdfMaker() {
  const face = fetch(new URL('../fonts/pdf-mono.ttf', import.meta.url)).then((response) => {
    if (!response.ok) throw new Error(`fonts/pdf-mono.ttf: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
  }).then((buffer) => {
    const bytes = new Uint8Array(buffer);
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    return text;
  });
  return Promise.all([import('../vendor/jspdf.js'), import('./drawing-replay.js'), face])
    .then(([{ jsPDF }, { replayDrawing }, faceBytes]) => (drawing) => replayDrawing(drawing, jsPDF, faceBytes));
}

export class TemplateForm {
  constructor(storage) {
    this.storage = storage;
    this.module = null;  // the template's module: it judges the options and writes the files
    this.ready = false;  // a report has completed in the run that ended last
    this.run = 0;
    this.made = new Map();  // kind -> {key, url}
    this.inputs = Object.fromEntries(fields.map((name) => [name, document.getElementById(name)]));
    this.links = Object.fromEntries(Object.keys(mimeTypes).map((kind) => [kind, document.getElementById(`download-${kind}`)]));
    this.hint = document.getElementById('download-hint');
    this.described = new Map();  // kind -> {key, what, pages, drawing}
    this.onResult = null;  // (values) => void: the options of a completed run changed
    this.ask = (question) => globalThis.confirm(question);
    this.restore();
    this.showUnits();
    for (const input of Object.values(this.inputs)) {
      input.addEventListener('input', () => {
        if (input === this.inputs.units) this.changeUnits();
        this.remember();
        if (this.check() && this.ready) this.describeSoon();
      });
    }
    for (const [kind, link] of Object.entries(this.links)) {
      link.addEventListener('click', (event) => this.download(kind, link, event));
    }
  }

  restore() {
    try {
      const kept = JSON.parse(this.storage?.getItem(storageKey) ?? 'null');
      if (kept) for (const name of fields) if (typeof kept[name] === 'string') this.inputs[name].value = kept[name];
    } catch {
      // a value from elsewhere: the defaults stay
    }
  }

  // The labels in the unit chosen.
  showUnits() {
    const unit = this.inputs.units.value === 'in' ? 'in' : 'mm';
    for (const span of document.querySelectorAll('#template-form .unit')) span.textContent = span.dataset[unit];
    this.unit = unit;
  }

  changeUnits() {
    const before = this.unit, after = this.inputs.units.value === 'in' ? 'in' : 'mm';
    for (const name of ['seam', 'hem']) {
      if (this.inputs[name].value.trim() === defaults[before][name]) this.inputs[name].value = defaults[after][name];
    }
    this.showUnits();
  }

  remember() {
    try {
      this.storage?.setItem(storageKey, JSON.stringify(this.values()));
    } catch {
      // storage refused (private mode): the values hold for this visit
    }
  }

  values() {
    return Object.fromEntries(fields.map((name) => [name, this.inputs[name].value.trim()]));
  }

  // The template's module, once it has come: from then on the options are
  // judged as they are typed.
  attach(module) {
    this.module = module;
    this.check();
  }

  // The program's refusal of the options, next to the field it is about.
  // True when all are accepted.
  check() {
    if (!this.module) return true;
    const refusal = this.module.templateOptionsError(this.values());
    for (const name of fields) {
      const words = refusal && refusal.field === name ? refusal.message : '';
      document.getElementById(`${name}-refusal`).value = words;
      this.inputs[name].setAttribute('aria-invalid', words ? 'true' : 'false');
    }
    this.accepted = !refusal;
    this.showLinks();
    return this.accepted;
  }

  // A new run starts: the files of the last one are gone.
  runStarted() {
    this.run += 1;
    this.ready = false;
    for (const { url } of this.made.values()) URL.revokeObjectURL(url);
    this.made.clear();
    this.described.clear();
    clearTimeout(this.describeTimer);
    this.hint.textContent = 'The files are ready once a report has completed.';
    this.showLinks();
    this.showWhat();
  }

  runEnded(reportCompleted) {
    this.ready = reportCompleted;
    this.hint.textContent = reportCompleted
      ? 'For the diameter and gores of this run.'
      : 'This run ended before its report completed: no template.';
    this.showLinks();
    if (reportCompleted && this.check()) this.describe();
  }

  // What each file gives for these options, in the program's words ("9 pages
  // of A4", "1 sheet of 449 x 669 mm"), in its link. The SVG and DXF are
  // kept for their download; the PDF's pages are only counted, and its
  // drawing made when it is downloaded. One file a task, after the run's end
  // has been shown: a long report's template takes a while to make. The SVG
  // comes first, for the picture (onResult).
  describe() {
    clearTimeout(this.describeTimer);
    const values = this.values();
    const key = JSON.stringify([this.run, values]);
    const kinds = Object.keys(mimeTypes).sort((a, b) => (a === 'svg' ? -1 : b === 'svg' ? 1 : 0));
    const step = () => {
      if (!this.ready || !this.module) return;
      const kind = kinds.shift();
      if (!kind) return;
      let described = this.described.get(kind);
      if (described?.key !== key) {
        const result = kind === 'pdf' ? this.module.describeTemplate(kind, values) : this.module.writeTemplate(kind, values);
        described = result.error
          ? { key, what: null, pages: null, refusal: result.error }
          : { key, ...whatItGives(result.layout), drawing: result.drawing, bytes: result.bytes };
        this.described.set(kind, described);
        if (kind === 'svg') this.onResult?.(values, described.bytes ?? null);
      }
      this.showWhat();
      this.describeTimer = setTimeout(step, 0);
    };
    this.describeTimer = setTimeout(step, 0);
  }

  describeSoon() {
    clearTimeout(this.describeTimer);
    this.describeTimer = setTimeout(() => this.describe(), 250);
  }

  showWhat() {
    for (const [kind, link] of Object.entries(this.links)) {
      const described = this.ready ? this.described.get(kind) : null;
      link.textContent = described?.what ? `gore.${kind}: ${described.what}` : `gore.${kind}`;
    }
  }

  showLinks() {
    const usable = this.ready && this.accepted !== false;
    for (const link of Object.values(this.links)) {
      link.setAttribute('aria-disabled', usable ? 'false' : 'true');
      if (!usable) link.removeAttribute('href');
      else if (!link.getAttribute('href')) link.setAttribute('href', '#');
    }
  }

  // The file is made on the first click for these options and put in the
  // link before the browser follows it; only the PDF's library, when it has not
  // loaded yet, makes the click wait and come again.
  download(kind, link, event) {
    if (!this.ready || !this.check()) {
      event.preventDefault();
      return;
    }
    const values = this.values();
    const key = JSON.stringify([this.run, values]);
    const made = this.made.get(kind);
    if (made && made.key === key) return;  // the link holds this file: the browser downloads it
    const asked = this.asked;
    this.asked = false;
    if (kind === 'pdf' && !asked) {
      const described = this.described.get(kind);
      const pages = described?.key === key ? described.pages : null;
      if (pages !== null && pages > PAGES_ASKED_ABOUT
        && !this.ask(`gore.pdf would have ${described.what}. That is a lot of paper: is the diameter right? Make the PDF all the same?`)) {
        event.preventDefault();
        return;
      }
    }
    if (kind === 'pdf' && !this.drawPdf) {
      event.preventDefault();
      loadPdfMaker().then((drawPdf) => {
        this.drawPdf = drawPdf;
        this.asked = true;
        link.click();
      }).catch((error) => this.refuseDownload(kind, error));
      return;
    }
    let file;
    try {
      file = this.make(kind, values);
    } catch (error) {
      event.preventDefault();
      this.refuseDownload(kind, error);
      return;
    }
    if (made) URL.revokeObjectURL(made.url);
    const url = URL.createObjectURL(new Blob([file.bytes], { type: mimeTypes[kind] }));
    this.made.set(kind, { key, url });
    link.href = url;
    link.download = file.name;
  }

  refuseDownload(kind, error) {
    this.hint.textContent = `${kind.toUpperCase()} not written: ${error.message}`;
  }

  make(kind, values) {
    const described = this.described.get(kind);
    if (described?.key === JSON.stringify([this.run, values])) {
      if (described.drawing) return { bytes: this.drawPdf(described.drawing), name: 'gore.pdf' };
      if (described.bytes) return { bytes: described.bytes.slice(), name: `gore.${kind}` };
    }
    const result = this.module.writeTemplate(kind, values);
    if (result.error) throw new Error(result.error);
    if (kind !== 'pdf') return { bytes: result.bytes.slice(), name: result.name };
    return { bytes: this.drawPdf(result.drawing), name: result.name };
  }
}
