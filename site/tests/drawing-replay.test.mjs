// The recorded drawing's text as the replay reads it; a drawing that does not
// fit the format is refused, naming its line, rather than drawn wrong.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { parseDrawing } from '../page/js/drawing-replay.js';

describe('reading a recorded drawing', () => {
  test('numbers, words with their escapes, and commands without arguments', () => {
    const commands = parseDrawing([
      'canopex-drawing 1', 'title Gore \\\\ 80 cm', 'page 210.000 297.000', 'dash 6.000 3.000', 'dash',
      'join round', 'rotate -89.199', 'text 1.500 -2.000 3.000 row 1 \\n page 1 \\\\ 2', 'endpage', '',
    ].join('\n'));
    assert.deepEqual(commands, [
      { name: 'title', numbers: [], words: 'Gore \\ 80 cm' },
      { name: 'page', numbers: [210, 297], words: '' },
      { name: 'dash', numbers: [6, 3], words: '' },
      { name: 'dash', numbers: [], words: '' },
      { name: 'join', numbers: [], words: 'round' },
      { name: 'rotate', numbers: [-89.199], words: '' },
      { name: 'text', numbers: [1.5, -2, 3], words: 'row 1 \n page 1 \\ 2' },
      { name: 'endpage', numbers: [], words: '' },
    ]);
  });

  const refused = [
    ['another first line', 'canopex-drawing 2\npage 1 2\n', /not a recorded drawing/],
    ['an unknown command', 'canopex-drawing 1\npage 210 297\narc 1 2 3\n', /line 3 .*unknown command/],
    ['too few numbers', 'canopex-drawing 1\npage 210\n', /line 2 .*needs 2 numbers/],
    ['a number that is none', 'canopex-drawing 1\nmove 1 x\n', /line 2 .*none/],
  ];
  for (const [name, text, message] of refused) {
    test(`refuses ${name}`, () => assert.throws(() => parseDrawing(text), message));
  }
});
