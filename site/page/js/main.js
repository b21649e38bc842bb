// The page: the program's WebAssembly build runs in the console, its printer
// is the job collected here, and its template comes as downloads. It also
// gives `window.canopex` for tests and for anyone scripting the page.

import { ConsoleView } from './console-view.js';
import { PrinterChoice } from './printer-choice.js';
import { PrinterJob } from './printer-text.js';
import { ReportPage } from './report-page.js';
import { TemplateForm } from './template-form.js';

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
  const view = new ConsoleView(document.getElementById('console-frame'), document.getElementById('console'));
  const printer = new PrinterChoice(document.getElementById('printer'), storage);
  const form = new TemplateForm(storage);
  const reportPage = new ReportPage();
  reportPage.onClose = () => view.focus();
  const runAgain = document.getElementById('run-again');
  const runState = document.getElementById('run-state');
  const encoder = new TextEncoder();

  let job = new PrinterJob();
  let state = 'running';
  let runMode = printer.mode;

  globalThis.canopex = {
    screen: () => view.screen(),
    cursor: () => view.cursor(),
    state: () => state,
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

  // Keys typed while the run's instance is being made wait for it.
  let early = [];
  const push = (bytes) => {
    if (state !== 'running') return;
    if (module) module.pushKeys(bytes);
    else early.push(bytes);
  };
  view.onKeys((data) => push(encoder.encode(data)), (data) => push(Uint8Array.from(data, (c) => c.charCodeAt(0) & 0xff)));
  document.getElementById('key-labels').addEventListener('click', () => {
    push(Uint8Array.of(0x14));
    view.focus();
  });

  let runs = 0;
  async function run() {
    job = new PrinterJob();
    runMode = printer.mode;
    module = null;
    early = [];
    state = 'running';
    runAgain.disabled = true;
    reportPage.forget();
    form.runStarted();
    if (runs > 0) view.reset();
    runs += 1;
    view.focus();
    let status = null;
    try {
      module = await createCanopex({
        printerMode: runMode,
        terminalWrite: (bytes) => view.write(bytes),
        printerWrite: (bytes) => job.add(bytes),
      });
      form.attach(module);
      for (const bytes of early) module.pushKeys(bytes);
      early = [];
      runState.textContent = runMode === 'print' ? 'Running; the report goes to a printable page.' : 'Running, with no printer.';
      status = await module.startRun();
    } catch (error) {
      // No instance: its WebAssembly did not come whole.
      if (!module) {
        sayNotLoaded('canopex.wasm', error);
        return;
      }
      runState.textContent = `The program failed: ${error.message}`;
    }
    await view.whenDrawn();
    const completed = status !== null && module.reportCompleted();
    state = 'ended';
    if (status !== null) runState.textContent = `The run has ended (exit status ${status}).`;
    form.runEnded(completed);
    runAgain.disabled = !form.check();
    if (completed && runMode === 'print' && job.length > 0) reportPage.show(job.bytes(), job.text());
  }

  runAgain.addEventListener('click', () => {
    if (state === 'ended' && form.check()) run();
  });
  for (const name of ['paper', 'seam', 'hem', 'vent']) {
    document.getElementById(name).addEventListener('input', () => {
      if (state === 'ended') runAgain.disabled = !form.check();
    });
  }
  run();
  // Offline once loaded: the site's files kept by its service worker.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('offline.js').catch(() => {});
}

start();
