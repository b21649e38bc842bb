// The console's keys as buttons (Enter, Esc, Backspace, Left, Right, Stop,
// Key labels): each sends the bytes that xterm sends for the physical key. The
// row shows on a touch screen and can be opened on any other; the key labels'
// button shows everywhere, since some browsers keep Ctrl+T for a new tab.

// The bytes of each key; the arrows as the terminal's cursor key mode asks.
export function softKeyBytes(name, applicationCursor) {
  const arrow = (final) => (applicationCursor ? `\x1bO${final}` : `\x1b[${final}`);
  switch (name) {
    case 'enter': return '\r';
    case 'escape': return '\x1b';
    case 'backspace': return '\x7f';
    case 'left': return arrow('D');
    case 'right': return arrow('C');
    case 'break': return '\x03';
    case 'labels': return '\x14';
    default: throw new Error(`no key ${name}`);
  }
}

const storageKey = 'canopex.touch-keys';

export class SoftKeys {
  // `send(bytes)` types the bytes into the run; `view` is the console.
  constructor(row, view, send, storage) {
    this.row = row;
    this.toggle = row.querySelector('#show-touch-keys');
    this.storage = storage;
    const coarse = globalThis.matchMedia?.('(pointer: coarse)');
    let kept = null;
    try {
      kept = storage?.getItem(storageKey);
    } catch {
      // storage refused: as the screen suggests
    }
    this.show(kept === null ? Boolean(coarse?.matches) : kept === 'shown');
    this.toggle.addEventListener('click', () => {
      this.show(!this.shown);
      try {
        storage?.setItem(storageKey, this.shown ? 'shown' : 'hidden');
      } catch {
        // storage refused: for this visit
      }
    });
    let pointer = 'mouse';
    for (const button of row.querySelectorAll('[data-sends]')) {
      // A press keeps the focus (and a phone's keyboard) where it is.
      button.addEventListener('pointerdown', (event) => {
        pointer = event.pointerType;
        event.preventDefault();
      });
      button.addEventListener('click', (event) => {
        send(softKeyBytes(button.dataset.sends, view.term.modes.applicationCursorKeysMode));
        if (event.detail > 0 && pointer === 'mouse') view.focus();
      });
    }
  }

  show(shown) {
    this.shown = shown;
    this.row.classList.toggle('shown', shown);
    this.toggle.setAttribute('aria-pressed', shown ? 'true' : 'false');
  }
}
