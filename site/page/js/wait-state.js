// The line under the console: what the program waits for now, in a maker's
// words. The program tells its waits through the page's bridge (a key wait, a
// line input and its prompt, the end prompt's key); the words are chosen from
// those and from how far the run has come, never from the screen.

export const Wait = Object.freeze({ None: 0, AnyKey: 1, Line: 2, EndKey: 3 });

// The program's prompts and what each asks for.
const promptWords = [
  [/weight/i, 'Type the weight in grams and press Enter'],
  [/diameter/i, 'Type the diameter in cm (the table gives one for each rate of descent) and press Enter'],
  [/gores/i, 'Type the number of gores and press Enter'],
  [/distance|spacing/i, 'Type the distance between the points in cm and press Enter'],
];

// `phase`: "starting", "running" or "ended"; `wait` and `prompt` as the
// program last told them; `lines`: the line inputs the run has had so far;
// `touch`: a touch screen, where a tap stands for a key and the Stop key for
// Ctrl+C.
export function waitWords({ phase, wait, prompt, lines, touch, failure }) {
  const tap = touch ? 'tap the screen' : 'click the console';
  if (phase === 'starting') return 'Starting…';
  if (phase === 'ended') return failure ? `The program failed: ${failure}` : 'The run has ended:';
  switch (wait) {
    case Wait.AnyKey:
      return `Press any key (or ${tap}) to ${lines === 0 ? 'start' : 'continue'}`;
    case Wait.EndKey:
      return `Press any key (or ${tap}) to end the run`;
    case Wait.Line: {
      const known = promptWords.find(([pattern]) => pattern.test(prompt));
      return known ? known[1] : `Type the answer to "${prompt.trim()}" and press Enter`;
    }
    default:
      return touch ? 'Working… (the Stop key stops the run)' : 'Working… (Ctrl+C stops the run)';
  }
}

// Whether a tap or a click on the console stands for a key now.
export function tapIsKey(wait) {
  return wait === Wait.AnyKey || wait === Wait.EndKey;
}
