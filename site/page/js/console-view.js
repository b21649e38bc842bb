// The 25 x 80 console: an xterm terminal that shows what the program's own
// terminal display writes, and hands on the bytes of the keys typed into it,
// as a pseudo-terminal would carry them. It is drawn at one size and scaled to
// fit its frame, so that a narrow screen shows all of it, smaller.

export const ROWS = 25;
export const COLUMNS = 80;

// The PC's sixteen colours, in the terminal's order (black, red, green,
// yellow/brown, blue, magenta, cyan, white, then the bright ones).
const pcPalette = {
  background: '#000000',
  foreground: '#aaaaaa',
  cursor: '#aaaaaa',
  cursorAccent: '#000000',
  selectionBackground: '#5555ff',
  selectionForeground: '#ffffff',
  black: '#000000',
  red: '#aa0000',
  green: '#00aa00',
  yellow: '#aa5500',
  blue: '#0000aa',
  magenta: '#aa00aa',
  cyan: '#00aaaa',
  white: '#aaaaaa',
  brightBlack: '#555555',
  brightRed: '#ff5555',
  brightGreen: '#55ff55',
  brightYellow: '#ffff55',
  brightBlue: '#5555ff',
  brightMagenta: '#ff55ff',
  brightCyan: '#55ffff',
  brightWhite: '#ffffff',
};

const fontFamily = '"Console 437", "DejaVu Sans Mono", "Cascadia Mono", Consolas, Menlo, "Liberation Mono", monospace';

// Whether a key pressed while the console has the focus is the console's, or
// stays the browser's. The console takes the keys of its line editor (text,
// Enter, the arrows, Home, End, Ins, Del, Backspace, Esc, Tab), Ctrl with the
// arrows and End, and Ctrl+C, Ctrl+E and Ctrl+T; every other shortcut (with
// Ctrl, Alt or the command key, and the function keys, which the program gives
// no task) is left to the browser.
export function consoleTakesKey(event) {
  if (event.metaKey) return false;
  const altGraph = typeof event.getModifierState === 'function' && event.getModifierState('AltGraph');
  if (altGraph && event.key.length === 1) return true;  // a character typed with AltGr
  if (event.altKey) return false;
  if (/^F\d+$/.test(event.key)) return false;
  if (!event.ctrlKey) return true;
  if (event.shiftKey) return false;
  if (['ArrowLeft', 'ArrowRight', 'End'].includes(event.key)) return true;
  return ['c', 'e', 't'].includes(event.key.toLowerCase());
}

export class ConsoleView {
  constructor(frame, holder) {
    this.frame = frame;
    this.holder = holder;
    this.pendingWrites = 0;
    this.drawnWaiters = [];
    this.term = new globalThis.Terminal({
      rows: ROWS,
      cols: COLUMNS,
      fontFamily,
      fontSize: 16,
      lineHeight: 1,
      letterSpacing: 0,
      theme: pcPalette,
      cursorStyle: 'underline',
      cursorBlink: true,
      drawBoldTextInBrightColors: true,
      minimumContrastRatio: 1,
      scrollback: 2000,
      allowProposedApi: false,
      convertEol: false,
      disableStdin: false,
    });
    this.term.attachCustomKeyEventHandler(consoleTakesKey);
    this.term.open(holder);
    this.fit();
    new ResizeObserver(() => this.fit()).observe(frame.parentElement);
    window.addEventListener('resize', () => this.fit());
    if (document.fonts) document.fonts.ready.then(() => this.fit());
  }

  // Bytes of the program's terminal display, written as they are (UTF-8).
  write(bytes) {
    this.pendingWrites += 1;
    this.term.write(bytes, () => {
      this.pendingWrites -= 1;
      if (this.pendingWrites === 0) {
        const waiters = this.drawnWaiters;
        this.drawnWaiters = [];
        for (const resolve of waiters) resolve();
      }
    });
  }

  // Resolves once every byte written so far has reached the terminal's cells.
  whenDrawn() {
    if (this.pendingWrites === 0) return Promise.resolve();
    return new Promise((resolve) => this.drawnWaiters.push(resolve));
  }

  // Typed keys: `text` gets xterm's strings (UTF-8 to be), `binary` the
  // strings of single bytes that xterm sends for some mouse reports.
  onKeys(text, binary) {
    this.term.onData(text);
    this.term.onBinary(binary);
  }

  focus() { this.term.focus(); }

  // A new run's console: as the terminal was when the page opened.
  reset() { this.term.reset(); }

  // The 25 rows of the screen (the bottom of the scrollback), 80 cells each.
  screen() {
    const buffer = this.term.buffer.active;
    const rows = [];
    for (let row = 0; row < ROWS; row += 1) {
      const line = buffer.getLine(buffer.baseY + row);
      const text = line ? line.translateToString(false, 0, COLUMNS) : '';
      rows.push(text.padEnd(COLUMNS, ' '));
    }
    return rows;
  }

  cursor() {
    const buffer = this.term.buffer.active;
    return { row: buffer.cursorY + 1, column: buffer.cursorX + 1 };
  }

  // The console drawn at its own size and scaled: to the frame's width, and
  // no taller than the window leaves room for (not below 0.6 on that
  // account); up to a little larger on a large screen. The width always
  // fits: a narrow screen shows the whole console, smaller.
  fit() {
    const screenElement = this.holder.querySelector('.xterm-screen');
    if (!screenElement) return;
    this.holder.style.transform = 'none';
    const naturalWidth = this.holder.offsetWidth;
    const naturalHeight = this.holder.offsetHeight;
    const room = this.frame.parentElement.clientWidth;
    if (naturalWidth === 0 || room === 0) return;
    const below = 56;  // the buttons under the console
    const roomAbove = window.innerHeight - this.frame.getBoundingClientRect().top - window.scrollY - below;
    const byHeight = Math.max(0.6, roomAbove / naturalHeight);
    const scale = Math.min(1.5, room / naturalWidth, byHeight);
    this.holder.style.transform = `scale(${scale})`;
    this.frame.style.height = `${Math.ceil(naturalHeight * scale)}px`;
    this.frame.style.width = `${Math.ceil(naturalWidth * scale)}px`;
  }
}
