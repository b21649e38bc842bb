// The printer of the next run: "print" (the report collected as a job and
// offered as a printable page) or "none" (opening the printer fails as a
// missing device does). Remembered between visits.
const storageKey = 'canopex.printer';
const choices = ['print', 'none'];

export class PrinterChoice {
  constructor(select, storage) {
    this.select = select;
    this.storage = storage;
    let kept = null;
    try {
      kept = storage?.getItem(storageKey);
    } catch {
      // storage refused: the default
    }
    select.value = choices.includes(kept) ? kept : 'print';
    select.addEventListener('change', () => {
      try {
        storage?.setItem(storageKey, select.value);
      } catch {
        // storage refused (private mode): the choice holds for this visit
      }
    });
  }

  get mode() { return choices.includes(this.select.value) ? this.select.value : 'print'; }
}
