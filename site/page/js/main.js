// The page: the program's WebAssembly build runs in the console, its printer
// is the job collected here, and its template comes as a picture and as
// downloads. The line under the console says what the program waits for. It
// also gives `window.canopex` for tests and for anyone scripting the page.

import { ConsoleSpeech } from './console-speech.js';
import { ConsoleView } from './console-view.js';
import { PrinterChoice } from './printer-choice.js';
import { PrinterJob } from './printer-text.js';
import { openerWords, ReportPage } from './report-page.js';
import { ResultPicture } from './result-picture.js';
import { SoftKeys } from './soft-keys.js';
import { TemplateForm } from './template-form.js';
import { tapIsKey, Wait, waitWords } from './wait-state.js';

const problem = document.getElementById('problem');

// The one sentence of why the page cannot go on, in place of the page's
// controls (taken away, so that nothing under the sentence still shows).
function say(sentence) {
  problem.textContent = sentence;
  problem.hidden = false;
  for (const id of ['desk', 'report-page', 'help']) document.getElementById(id)?.remove();
}

// What a visitor is told when the program or the page's console did not come
// (a file missing or cut short on the way): it names no build tool, since the
// visitor of a hosted copy has none. The file and the browser's words go to
// the browser's console.
function sayNotLoaded(file, error) {
  console.warn(`canopex: ${file} did not load${error ? `: ${error.message}` : ''}`);
  say('The program could not be loaded: reload the page; if that does not help, the copy of the site here is incomplete, and whoever put it up should copy the whole folder again.');
}

function localStore() {
  try {
    return globalThis.localStorage;
  } catch {
    return null;
  }
}

// Why the page cannot run here, in one sentence, or null. js/first-check.js
// has looked at the address and at WebAssembly already.
function whyNot() {
  if (globalThis.canopexCannotRun) return globalThis.canopexCannotRun;
  return null;
}

// The controls just before and just after the console, for F6 and Shift+F6.
function focusBeside(holder, backwards) {
  const focusable = [...document.querySelectorAll('a[href], button:not(:disabled), input, select, textarea')]
    .filter((element) => element.getClientRects().length > 0 && !element.closest('[hidden]'));
  const inside = (element) => holder.contains(element);
  const order = backwards ? focusable.reverse() : focusable;
  const at = order.findIndex(inside);
  const next = order.slice(at + 1).find((element) => !inside(element)) ?? order.find((element) => !inside(element));
  next?.focus();
}

async function start() {
  const reason = whyNot();
  if (reason) {
    say(reason);
    return;
  }
  if (typeof globalThis.Terminal !== 'function') {
    sayNotLoaded('vendor/xterm.js');
    return;
  }
  const storage = localStore();
  // xterm measures its cells when it opens: the console's face first (it is
  // the site's own file, so this is quick; without it a system face is used).
  await Promise.race([
    document.fonts?.load('16px "Console 437"').catch(() => {}),
    new Promise((resolve) => setTimeout(resolve, 1500)),
  ]);
  const frame = document.getElementById('console-frame');
  const holder = document.getElementById('console');
  const view = new ConsoleView(frame, holder, document.getElementById('console-column'), document.getElementById('console-box'));
  const printer = new PrinterChoice(document.getElementById('printer'), storage);
  const form = new TemplateForm(storage);
  const reportPage = new ReportPage();
  const picture = new ResultPicture();
  const speech = new ConsoleSpeech(view, document.getElementById('console-said'));
  reportPage.onClose = () => view.focus();
  const runAgain = document.getElementById('run-again');
  const waitLine = document.getElementById('wait-state');
  const wideHint = document.getElementById('wide-hint');
  const toResult = document.getElementById('to-result');
  const consoleBox = document.getElementById('console-box');
  const encoder = new TextEncoder();
  const touch = Boolean(globalThis.matchMedia?.('(pointer: coarse)').matches);

  // What a phone's keyboard (or a zoom) leaves of the page in view: the state
  // line keeps above it.
  const seen = globalThis.visualViewport;
  if (seen) {
    const keyboard = () => {
      const below = document.documentElement.clientHeight - seen.offsetTop - seen.height;
      document.documentElement.style.setProperty('--keyboard', `${Math.max(0, Math.round(below))}px`);
    };
    seen.addEventListener('resize', keyboard);
    seen.addEventListener('scroll', keyboard);
    keyboard();
  }

  view.onLeave = (backwards) => focusBeside(holder, backwards);
  view.onWideChange = (wide) => { wideHint.hidden = !wide; };
  wideHint.hidden = !view.wide;
  // A link within the page: the focus and the view go to its target.
  const goTo = (id) => () => {
    const target = document.getElementById(id);
    target.focus({ preventScroll: true });
    target.scrollIntoView({ block: 'start' });
  };
  for (const [link, target] of [['skip-to-console', () => view.focus()], ['skip-to-side', goTo('side')], ['to-result', goTo('result-panel')]]) {
    document.getElementById(link).addEventListener('click', (event) => {
      event.preventDefault();
      target();
    });
  }

  let job = new PrinterJob();
  let state = 'starting';
  let runMode = printer.mode;
  // What the program told last: its wait, the prompt, the line inputs so far.
  const told = { wait: Wait.None, prompt: '', lines: 0, failure: null };
  // The report of the run that ended last is there to open as pages.
  let reportShown = false;
  // The run that ended last completed its report: its picture is there.
  let completedRun = false;

  const showState = () => {
    waitLine.textContent = waitWords({ phase: state, touch, ...told });
    runAgain.textContent = state === 'ended' ? 'Run again' : 'Stop and start again';
    runAgain.disabled = state === 'starting' || !form.check();
    // Before its first answer a run has nothing to stop.
    runAgain.hidden = state !== 'ended' && told.lines === 0;
    // The keys do nothing once the run has ended; on a narrow screen the
    // picture of the result is further down, and the line points to it.
    consoleBox.dataset.phase = state;
    toResult.hidden = !(state === 'ended' && completedRun);
    reportPage.explain(openerWords({ phase: state, runMode, nextMode: printer.mode, shown: reportShown }));
  };

  globalThis.canopex = {
    screen: () => view.screen(),
    cursor: () => view.cursor(),
    state: () => (state === 'ended' ? 'ended' : 'running'),
    // What the program waits for: "none", "key", "line" or "end-key", and the prompt.
    waiting: () => ({ wait: ['none', 'key', 'line', 'end-key'][told.wait], prompt: told.prompt }),
    report: () => job.text(),
    // Resolves once every byte the program has written is in the console's cells.
    whenDrawn: () => view.whenDrawn(),
  };

  // One module instance a run: the compiled WebAssembly is kept by the
  // browser, an instance is quickly made.
  let createCanopex;
  try {
    ({ default: createCanopex } = await import('../canopex.js'));
  } catch (error) {
    sayNotLoaded('canopex.js', error);
    return;
  }
  let module = null;

  // The template's module (the picture, the layout, the files and the
  // options' judge), one for the page, fetched once a run is past its intro
  // screen (its first line input), at a template field's first change, or when
  // a report completes, whichever comes first: the intro screen does not wait
  // for it. Until it has come the options count as accepted; once it has, they
  // are judged. One that does not come whole is said at once, as the run's is.
  let templateModule = null;
  const loadTemplateModule = () => {
    // The run in hand is left where it stands, under the sentence.
    const notLoaded = (file) => (error) => {
      module?.abandon();
      sayNotLoaded(file, error);
      throw error;
    };
    templateModule ??= import('../canopex-template.js').catch(notLoaded('canopex-template.js'))
      .then(({ default: createCanopexTemplate }) => createCanopexTemplate().catch(notLoaded('canopex-template.wasm')))
      .then((maker) => {
        form.attach(maker);
        showState();
        return maker;
      });
    return templateModule;
  };
  for (const name of ['paper', 'seam', 'hem', 'vent', 'units']) {
    document.getElementById(name).addEventListener('input', () => loadTemplateModule().catch(() => {}), { once: true });
  }

  // Keys typed while the run's instance is being made wait for it.
  let early = [];
  const push = (bytes) => {
    if (state === 'ended') return;
    if (module) module.pushKeys(bytes);
    else early.push(bytes);
  };
  view.onKeys((data) => push(encoder.encode(data)), (data) => push(Uint8Array.from(data, (c) => c.charCodeAt(0) & 0xff)));
  new SoftKeys(document.getElementById('touch-keys'), view, (text) => push(encoder.encode(text)), storage);
  // A tap or a click on the console is a key where any key will do; never
  // while a line is typed, nor when it ends a selection.
  frame.addEventListener('click', () => {
    if (state === 'running' && tapIsKey(told.wait) && !view.hasSelection()) push(Uint8Array.of(0x0d));
  });

  let runs = 0;
  async function run() {
    module?.abandon();
    const mine = runs + 1;
    runs = mine;
    job = new PrinterJob();
    runMode = printer.mode;
    module = null;
    early = [];
    state = 'starting';
    reportShown = false;
    completedRun = false;
    Object.assign(told, { wait: Wait.None, prompt: '', lines: 0, failure: null });
    showState();
    reportPage.forget();
    picture.clear('A picture of the gore and of the fabric layout comes here once a report has completed.');
    form.runStarted();
    if (mine > 1) {
      view.reset();
      speech.reset();
    }
    // On a touch screen the console takes the focus from the first tap on it,
    // which opens the soft keyboard: a focus given before would keep it shut.
    if (mine > 1 || !touch) view.focus();
    let status = null;
    let instance = null;
    try {
      instance = await createCanopex({
        printerMode: runMode,
        terminalWrite: (bytes) => view.write(bytes),
        printerWrite: (bytes) => job.add(bytes),
        inputWait: (wait, prompt) => {
          told.wait = wait;
          told.prompt = prompt;
          if (wait === Wait.Line) {
            told.lines += 1;
            loadTemplateModule().catch(() => {});
          }
          showState();
          if (wait !== Wait.None) view.followCursor(wait === Wait.Line);
          if (wait !== Wait.None) speech.say(waitLine.textContent);
        },
      });
      if (mine !== runs) return;
      module = instance;
      for (const bytes of early) module.pushKeys(bytes);
      early = [];
      state = 'running';
      showState();
      status = await module.startRun();
    } catch (error) {
      // No instance: its WebAssembly did not come whole.
      if (!module) {
        sayNotLoaded('canopex.wasm', error);
        return;
      }
      told.failure = error.message;
    }
    if (mine !== runs) return;
    await view.whenDrawn();
    const completed = status !== null && module.reportCompleted();
    completedRun = completed;
    if (completed) {
      // The template is made from what the run left, handed to the template's module.
      let maker;
      try {
        maker = await loadTemplateModule();
      } catch {
        return;  // said already
      }
      if (mine !== runs) return;
      maker.takeRun(module.runRecord());
    }
    state = 'ended';
    told.wait = Wait.None;
    showState();
    speech.say(waitLine.textContent + ' Run again');
    form.runEnded(completed);
    showState();
    if (!completed) picture.clear('This run ended before its report completed: no picture.');
    if (completed && runMode === 'print' && job.length > 0) {
      reportShown = true;
      showState();
      reportPage.show(job.bytes(), job.text(), module.runAnswers());
    }
  }

  // The picture follows the template's options (the seam, the hem and the vent change it).
  form.onResult = (values, svg) => {
    if (!module || state !== 'ended' || !svg) return;
    picture.show(new TextDecoder().decode(svg), form.module.writeLayout(values), module.runAnswers().gores);
  };

  runAgain.addEventListener('click', () => {
    if (state !== 'starting' && form.check()) run();
  });
  for (const name of ['paper', 'seam', 'hem', 'vent', 'printer']) {
    document.getElementById(name).addEventListener(name === 'printer' ? 'change' : 'input', () => showState());
  }
  run();
  // Offline once loaded: the site's files kept by its service worker.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('offline.js').catch(() => {});
}

start();
