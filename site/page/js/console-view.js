// The 25 x 80 console: an xterm terminal that shows what the program's own
// terminal display writes, and hands on the bytes of the keys typed into it,
// as a pseudo-terminal would carry them. Its text is sized to the frame's
// width, never below 12 px: where 80 columns do not fit at that size, the
// frame scrolls sideways and keeps the cursor's column in view.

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

// The smallest and largest size of the console's text, in CSS px.
export const SMALLEST_TEXT = 12;
const LARGEST_TEXT = 32;

// Whether a key pressed while the console has the focus is the console's, or
// stays the browser's. The console takes the keys of its line editor (text,
// Enter, the arrows, Home, End, Ins, Del, Backspace, Esc, Tab), Ctrl with the
// arrows and End, and Ctrl+C, Ctrl+E and Ctrl+T; every other shortcut (with
// Ctrl, Alt or the command key, and the function keys, which the program gives
// no task) is left to the browser. With text selected in the console, Ctrl+C
// is the browser's copy, as Ctrl+Insert is.
export function consoleTakesKey(event, textSelected = false) {
  if (event.metaKey) return false;
  const altGraph = typeof event.getModifierState === 'function' && event.getModifierState('AltGraph');
  if (altGraph && event.key.length === 1) return true;  // a character typed with AltGr
  if (event.altKey) return false;
  if (/^F\d+$/.test(event.key)) return false;
  if (!event.ctrlKey) return true;
  if (event.shiftKey) return false;
  if (['ArrowLeft', 'ArrowRight', 'End'].includes(event.key)) return true;
  if (event.key.toLowerCase() === 'c' && textSelected) return false;
  return ['c', 'e', 't'].includes(event.key.toLowerCase());
}

export class ConsoleView {
  // `room`: the element whose width the console may take; `box`: the one
  // that holds the console and the lines under it, as wide as the console.
  constructor(frame, holder, room, box) {
    this.frame = frame;
    this.holder = holder;
    this.room = room;
    this.box = box;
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
    this.textSize = 16;
    this.onLeave = null;  // (backwards) => void: F6 or Shift+F6 pressed in the console
    this.onWideChange = null;  // (wide) => void: whether the console scrolls sideways
    this.wide = false;
    this.term.attachCustomKeyEventHandler((event) => {
      if (event.key === 'F6' && !event.ctrlKey && !event.altKey && !event.metaKey) {
        if (event.type === 'keydown') {
          event.preventDefault();
          this.onLeave?.(event.shiftKey);
        }
        return false;
      }
      return consoleTakesKey(event, this.term.hasSelection());
    });
    this.term.open(holder);
    this.fit();
    new ResizeObserver(() => this.fit()).observe(room);
    window.addEventListener('resize', () => this.fit());
    if (document.fonts) document.fonts.ready.then(() => this.fit(true));
    this.term.onCursorMove(() => this.keepCursorInView());
  }

  textarea() { return this.holder.querySelector('.xterm-helper-textarea'); }

  hasSelection() { return this.term.hasSelection(); }

  // Where the console scrolls sideways, the cursor's column stays in view
  // while a line is typed; at other times the console is read from its left
  // edge, and swiped as the reader likes.
  followCursor(typing) {
    this.typing = typing;
    if (typing) this.keepCursorInView();
    else this.frame.scrollLeft = 0;
  }

  keepCursorInView() {
    const frame = this.frame;
    if (!this.typing || frame.scrollWidth <= frame.clientWidth + 1) return;
    const cell = this.screenElement().offsetWidth / COLUMNS;
    const x = this.term.buffer.active.cursorX * cell + 4;
    const margin = 4 * cell;
    if (x - margin < frame.scrollLeft || x + margin > frame.scrollLeft + frame.clientWidth) {
      frame.scrollLeft = Math.max(0, x - frame.clientWidth / 2);
    }
  }

  screenElement() { return this.holder.querySelector('.xterm-screen'); }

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

  // The text's size: what fits the column's width (and, on a screen tall
  // enough for the whole console, its height), between 12 and 32 px. Below
  // 12 px the console keeps 12 px and scrolls sideways.
  // Only a change of the room's width or of the window's height (or the face,
  // when it has loaded) sizes it again: the lines under the console follow its
  // size, and must not size it in turn.
  fit(force = false) {
    const screenElement = this.screenElement();
    const room = this.room.clientWidth;
    if (!screenElement || room === 0) return;
    const seen = `${room} ${window.innerHeight}`;
    if (seen === this.fitFor && !force) return;
    this.fitFor = seen;
    const padding = 8;
    const width = screenElement.offsetWidth;
    const height = screenElement.offsetHeight;
    if (width === 0) return;
    let size = this.textSize * (room - padding) / width;
    const below = 150;  // the state line, the keys and the hint under the console
    const roomAbove = window.innerHeight - this.frame.getBoundingClientRect().top - window.scrollY - below;
    // Only where the whole console can be in view at a legible size: a phone
    // held sideways scrolls the page rather than shrink the text.
    const byHeight = this.textSize * roomAbove / height;
    if (byHeight >= 14) size = Math.min(size, byHeight);
    size = Math.floor(Math.min(LARGEST_TEXT, Math.max(SMALLEST_TEXT, size)) * 2) / 2;
    if (size !== this.textSize) {
      this.textSize = size;
      this.term.options.fontSize = size;
    }
    // xterm rounds its cells to device pixels: a half step less where the
    // rounding made it wider than the room.
    for (let step = 0; step < 4 && this.textSize > SMALLEST_TEXT
      && this.screenElement().offsetWidth + padding > room; step += 1) {
      this.textSize -= 0.5;
      this.term.options.fontSize = this.textSize;
    }
    const shown = this.screenElement().offsetWidth + padding;
    this.box.style.width = `${Math.min(room, shown)}px`;
    const wide = shown > room + 1;
    if (wide !== this.wide) {
      this.wide = wide;
      this.onWideChange?.(wide);
    }
    this.keepCursorInView();
  }
}
