// The printed report as a page: the report's own lines on sheets (a form feed
// starts a new sheet), with a Print button and the job's exact bytes as
// report.txt.
export class ReportPage {
  constructor() {
    this.section = document.getElementById('report-page');
    this.sheets = document.getElementById('report-sheets');
    this.link = document.getElementById('download-report');
    this.opener = document.getElementById('show-report');
    this.url = null;
    document.getElementById('print-report').addEventListener('click', () => globalThis.print());
    document.getElementById('close-report').addEventListener('click', () => this.close());
    this.opener.addEventListener('click', () => this.open());
    this.section.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') this.close();
    });
  }

  // The job of a run whose report completed on the printer.
  show(bytes, text) {
    this.forget();
    this.url = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    this.link.href = this.url;
    const pages = text.replace(/\r\n/g, '\n').split('\f');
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
    this.opener.disabled = true;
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
