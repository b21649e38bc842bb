// The page in a browser context of its own (its own storage), and what the
// tests ask of it through window.canopex.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const ROWS = 25;

// The browser may still be writing a download into a page's folder after the
// page's context has closed; such a folder goes when the tests end, once the
// browser has gone.
const leftFolders = [];
process.on('exit', () => {
  for (const folder of leftFolders) rmSync(folder, { recursive: true, force: true });
});
function removeDownloads(folder) {
  try {
    rmSync(folder, { recursive: true, force: true });
  } catch {
    leftFolders.push(folder);
  }
}

// A fresh context and page at `url`; every request the page makes is kept in
// `requests`, and what it logs as an error in `errors`. `downloads`: a folder
// the page's downloads land in. `bypassCsp` lets a test add a script of its own.
export async function openPage(browser, url, { viewport = { width: 1366, height: 768 }, printer, bypassCsp = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  // Only for scripts a test adds to the page (axe-core): the page itself keeps its own policy.
  if (bypassCsp) await page.setBypassCSP(true);
  await page.setViewport(viewport);
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  const downloads = mkdtempSync(join(tmpdir(), 'canopex-downloads-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
  if (printer) {
    // The choice as a visit before this one left it.
    await page.evaluateOnNewDocument((choice) => localStorage.setItem('canopex.printer', choice), printer);
  }
  await page.goto(url, { waitUntil: 'load' });
  const close = async () => {
    await context.close();
    removeDownloads(downloads);
  };
  return { context, page, requests, errors, downloads, close };
}

export async function waitForRunning(page, timeout = 10000) {
  await page.waitForFunction(() => window.canopex && window.canopex.state() === 'running'
    && window.canopex.screen().some((row) => row.trim() !== ''), { timeout });
}

export async function waitForEnded(page, timeout = 20000) {
  await page.waitForFunction(() => window.canopex && window.canopex.state() === 'ended', { timeout });
  await page.evaluate(() => window.canopex.whenDrawn());
}

// Waits until the program waits for `wait` ("key", "line", "end-key" or
// "none"), and, for a line, after a prompt that matches `prompt`; gives the
// state line's words then.
export async function waitForWait(page, wait, prompt = /.*/, timeout = 10000) {
  await page.waitForFunction((kind, source) => {
    const now = window.canopex?.waiting();
    return now && now.wait === kind && new RegExp(source).test(now.prompt);
  }, { timeout }, wait, prompt.source);
  return page.$eval('#wait-state', (line) => line.textContent);
}

export async function screenAndCursor(page) {
  return page.evaluate(async () => {
    await window.canopex.whenDrawn();
    return { rows: window.canopex.screen(), cursor: window.canopex.cursor() };
  });
}

// Waits until the page shows `expected` ({rows, cursor}, rows compared without
// trailing blanks), or until `timeout`; returns what it shows then.
export async function awaitScreen(page, expected, timeout = 10000) {
  const end = Date.now() + timeout;
  let shown;
  for (;;) {
    shown = await screenAndCursor(page);
    if (sameScreen(shown, expected) || Date.now() > end) return shown;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export function trimmedRows(rows) {
  const trimmed = rows.map((row) => row.replace(/ +$/, ''));
  while (trimmed.length < ROWS) trimmed.push('');
  return trimmed;
}

export function sameScreen(a, b) {
  return JSON.stringify(trimmedRows(a.rows)) === JSON.stringify(trimmedRows(b.rows))
    && a.cursor.row === b.cursor.row && a.cursor.column === b.cursor.column;
}

export async function focusConsole(page) {
  await page.focus('#console .xterm-helper-textarea');
}
