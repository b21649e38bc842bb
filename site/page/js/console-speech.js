// The console's text for screen readers: each time the program waits, the
// lines that are new on the screen since it last waited (the prompt among
// them) go to a polite live region. The screen's rows themselves are drawn for
// the eye only.
import { ROWS } from './console-view.js';

// The rows of `now` that `before` did not show. The screen may have scrolled
// up since, by the fewest rows that leave every old row where it went (a row
// may have been typed on since: the old text starts it); a cleared screen
// shows only new rows.
export function newRows(before, now) {
  const kept = (old, row) => old.trim() === '' || row.startsWith(old.trimEnd());
  let shift = 0;
  while (shift < ROWS && !before.slice(shift).every((old, row) => kept(old, now[row]))) shift += 1;
  const fresh = [];
  for (let row = 0; row < ROWS; row += 1) {
    const old = before[row + shift] ?? '';
    if (now[row].trim() !== '' && now[row].trimEnd() !== old.trimEnd()) fresh.push(now[row].trim());
  }
  return fresh;
}

export class ConsoleSpeech {
  constructor(view, region) {
    this.view = view;
    this.region = region;
    this.before = Array(ROWS).fill('');
  }

  reset() {
    this.before = Array(ROWS).fill('');
    this.region.replaceChildren();
  }

  // Says the new lines of the screen, then `words` (what the program waits for).
  async say(words) {
    // The program tells its wait before it shows the screen it waits on: what
    // it writes then is drawn once it has given the page its turn.
    await new Promise((resolve) => setTimeout(resolve, 0));
    await this.view.whenDrawn();
    const now = this.view.screen();
    const lines = newRows(this.before, now).slice(-24);
    this.before = now;
    const said = document.createElement('div');
    for (const line of [...lines, words]) {
      const paragraph = document.createElement('p');
      paragraph.textContent = line;
      said.append(paragraph);
    }
    this.region.replaceChildren(said);
  }
}
