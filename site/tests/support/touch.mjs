// A phone's input: taps, and the soft keyboard's events as a phone's browser
// sends them for a typed character (keydown with keyCode 229, the character put
// into the focused field, then an input event of type insertText).
export const phone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

export async function tap(page, selector) {
  await page.waitForSelector(selector, { visible: true });
  await page.tap(selector);
}

export async function softType(page, text) {
  for (const character of text) {
    await page.evaluate((typed) => {
      const field = document.activeElement;
      const init = { key: 'Unidentified', code: '', keyCode: 229, which: 229, bubbles: true, cancelable: true, composed: true };
      field.dispatchEvent(new KeyboardEvent('keydown', init));
      field.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertText', data: typed, bubbles: true, cancelable: true, composed: true }));
      field.setRangeText(typed, field.selectionStart, field.selectionEnd, 'end');
      field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: typed, bubbles: true, composed: true }));
      field.dispatchEvent(new KeyboardEvent('keyup', init));
    }, character);
    // The next key comes after the browser has handled this one, as a finger's would.
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}
