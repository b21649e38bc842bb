// Keys typed into both consoles: the page in chromium (puppeteer's keyboard,
// so xterm makes the bytes) and the native program in tmux (send-keys, so tmux
// makes them). A step is {text}, typed key by key, {key, ctrl}, one key, or
// {button}, a click on the page that stands for {key, ctrl} in tmux, or
// {pause} in milliseconds (a lone Esc is told from a sequence by the pause
// after it).

export const text = (t) => ({ text: t });
export const key = (name, ctrl = false) => ({ key: name, ctrl });
export const ctrl = (name) => ({ key: name, ctrl: true });
export const pause = (ms) => ({ pause: ms });
// The page's button that sends Ctrl+T (browsers may keep that key for a new tab).
export const keyLabelsButton = { key: 't', ctrl: true, button: '#key-labels' };

// The README's dialogue: "k" passes the intro, then 100, 80, 6 and 7.5, each
// answered with Enter.
export const readmeDialogue = [text('k100'), key('Enter'), text('80'), key('Enter'), text('6'), key('Enter'),
  text('7.5'), key('Enter')];

const tmuxNames = {
  Enter: 'Enter', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down', Home: 'Home',
  End: 'End', Insert: 'IC', Delete: 'DC', Backspace: 'BSpace', Escape: 'Escape', Tab: 'Tab', Space: 'Space',
};

export function tmuxKeyArguments(step) {
  if (step.text !== undefined) return ['-l', '--', step.text];
  const name = step.key.length === 1 ? step.key.toLowerCase() : tmuxNames[step.key];
  if (!name) throw new Error(`no tmux name for the key ${step.key}`);
  return [step.ctrl ? `C-${name}` : name];
}

export async function typeInPage(page, steps) {
  for (const step of steps) {
    if (step.pause !== undefined) {
      await new Promise((resolve) => setTimeout(resolve, step.pause));
    } else if (step.button !== undefined) {
      await page.click(step.button);
    } else if (step.text !== undefined) {
      for (const character of step.text) await page.keyboard.type(character);
    } else if (step.ctrl) {
      await page.keyboard.down('Control');
      await page.keyboard.press(step.key);
      await page.keyboard.up('Control');
    } else {
      await page.keyboard.press(step.key);
    }
  }
}
