// The printed report as a page: a heading with the run's answers, the report's
// own lines on sheets (a form feed starts a new sheet), with a Print button
// and the job's exact bytes as report.txt. A report of many sheets is asked
// about before it is printed.
export const PAGES_ASKED_ABOUT = 20;

// The pages the browser prints the sheets on, A4 as canopex.css sets it: 12 mm
// margins at the top and the bottom, lines of 9.5 pt at 1.25, the heading on
// the first page; a sheet starts a page.
const printableMm = 297 - 2 * 12;
const lineMm = 9.5 * 1.25 * 25.4 / 72;
const headingMm = 14;
export function printedPages(sheetLines) {
  const perPage = Math.floor(printableMm / lineMm);
  const onFirst = Math.floor((printableMm - headingMm) / lineMm);
  return sheetLines.reduce((pages, lines, index) => {
    const first = index === 0 ? onFirst : perPage;
    return pages + 1 + Math.max(0, Math.ceil((lines - first) / perPage));
  }, 0);
}

// What the button that opens the report says of it, or why it cannot yet:
// `phase` "starting", "running" or "ended"; `runMode` the printer of this run
// and `nextMode` the one chosen for the next ("print" or "none"); `shown`: the
// report of this run is there to open.
export function openerWords({ phase, runMode, nextMode, shown }) {
  if (shown) return 'The report of this run as pages to print, and as report.txt.';
  if (runMode === 'none') {
    return nextMode === 'none'
      ? 'With "No printer" chosen under Printer below, the report is shown in the console only. For pages to print, choose "Print" there, then run again.'
      : 'This run has no printer, so its report is shown in the console only; the next run gives pages to print.';
  }
  if (phase === 'ended') return 'This run ended before its report was complete: there is nothing to print.';
  return 'Once the report is complete, it opens here as pages to print.';
}

export class ReportPage {
  constructor() {
    this.section = document.getElementById('report-page');
    this.sheets = document.getElementById('report-pages');
    this.heading = document.getElementById('report-heading');
    this.ask = (question) => globalThis.confirm(question);
    this.link = document.getElementById('download-report');
    this.opener = document.getElementById('show-report');
    this.openerHint = document.getElementById('show-report-hint');
    this.url = null;
    document.getElementById('print-report').addEventListener('click', () => {
      const count = this.pages;
      if (count > PAGES_ASKED_ABOUT
        && !this.ask(`The report is ${count.toLocaleString('en')} printed pages of A4. Print them all?`)) return;
      globalThis.print();
    });
    document.getElementById('close-report').addEventListener('click', () => this.close());
    this.opener.addEventListener('click', () => this.open());
    this.section.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.close();
    });
  }

  // The job of a run whose report completed on the printer, and the run's
  // answers ({weight, diameter, gores, spacing}).
  show(bytes, text, answers) {
    this.forget();
    const title = document.createElement('h2');
    title.textContent = 'CANOPEX: the pattern of a toy parachute';
    const given = document.createElement('p');
    given.textContent = `Weight ${answers.weight} g, diameter ${answers.diameter} cm, ${answers.gores} gores, `
      + `a point every ${answers.spacing} cm`;
    this.heading.replaceChildren(title, given);
    this.url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    this.link.href = this.url;
    const pages = text.replace(/\r\n/g, '\n').split('\f');
    this.pages = printedPages(pages.map((page) => page.replace(/\n$/, '').split('\n').length));
    this.sheets.replaceChildren(...pages.map((page) => {
      const sheet = document.createElement('pre');
      sheet.className = 'sheet';
      sheet.textContent = page;
      return sheet;
    }));
    this.opener.disabled = false;
    this.open();
  }

  // A new run: the last job's page goes.
  forget() {
    this.close();
    if (this.url) URL.revokeObjectURL(this.url);
    this.url = null;
    this.link.removeAttribute('href');
    this.sheets.replaceChildren();
    this.heading.replaceChildren();
    this.opener.disabled = true;
  }

  // Why the button is there, or why it is not usable yet.
  explain(words) {
    if (this.openerHint.textContent !== words) this.openerHint.textContent = words;
  }

  open() {
    if (!this.url) return;
    this.section.hidden = false;
    document.getElementById('print-report').focus();
  }

  close() {
    if (this.section.hidden) return;
    this.section.hidden = true;
    this.onClose?.();
  }
}
