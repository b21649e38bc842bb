// The template's options (paper, seam, hem, vent, units) and the downloads of gore.pdf,
// gore.svg and gore.dxf. The program itself judges the options, with the
// command line's own words, and writes the files; the PDF comes as a recorded
// drawing that jsPDF draws here.

import { replayDrawing } from './drawing-replay.js';

const fields = ['paper', 'seam', 'hem', 'vent', 'units'];
// The allowances' defaults in each unit: a change of unit replaces the other's.
const defaults = { mm: { seam: '5', hem: '10' }, in: { seam: '1/4', hem: '3/8' } };
const storageKey = 'canopex.template';
const mimeTypes = { pdf: 'application/pdf', svg: 'image/svg+xml', dxf: 'application/dxf' };

// jsPDF, fetched when first needed (vendor/jspdf.mjs, bundled by web/build-site.mjs).
function loadJsPdf() {
  return import('../vendor/jspdf.mjs').then((module) => module.jsPDF);
}

export class TemplateForm {
  constructor(storage) {
    this.storage = storage;
    this.module = null;  // the run's instance: it judges the options and writes the files
    this.ready = false;  // a report has completed in the run that ended last
    this.run = 0;
    this.made = new Map();  // kind -> {key, url}
    this.inputs = Object.fromEntries(fields.map((name) => [name, document.getElementById(name)]));
    this.links = Object.fromEntries(Object.keys(mimeTypes).map((kind) => [kind, document.getElementById(`download-${kind}`)]));
    this.hint = document.getElementById('download-hint');
    this.restore();
    this.showUnits();
    for (const input of Object.values(this.inputs)) {
      input.addEventListener('input', () => {
        if (input === this.inputs.units) this.changeUnits();
        this.remember();
        this.check();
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

  // The instance of the run in hand (one a run). It answers while its run
  // waits for a key too, so the options are judged as they are typed.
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
    this.hint.textContent = 'The files are ready once a report has completed.';
    this.showLinks();
  }

  runEnded(reportCompleted) {
    this.ready = reportCompleted;
    if (reportCompleted) this.preload();
    this.hint.textContent = reportCompleted
      ? 'For the diameter and gores of this run.'
      : 'This run ended before its report completed: no template.';
    this.showLinks();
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
    if (kind === 'pdf' && !this.JsPdf) {
      event.preventDefault();
      loadJsPdf().then((JsPdf) => {
        this.JsPdf = JsPdf;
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
    const result = this.module.writeTemplate(kind, values);
    if (result.error) throw new Error(result.error);
    if (kind !== 'pdf') return { bytes: result.bytes.slice(), name: result.name };
    return { bytes: replayDrawing(result.drawing, this.JsPdf), name: result.name };
  }

  // jsPDF is fetched once a report has completed, so that a click on the PDF
  // finds it there.
  preload() {
    if (!this.JsPdf) loadJsPdf().then((JsPdf) => { this.JsPdf = JsPdf; }).catch(() => {});
  }
}
