// Debian's chromium, headless, driven by puppeteer-core, with a profile of its
// own that goes when it does. It is never skipped: a browser that cannot start
// fails the test.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export function chromiumPath() {
  return process.env.CANOPEX_CHROMIUM || '/usr/bin/chromium';
}

export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'canopex-chromium-'));
  const args = [
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-gpu', '--no-default-browser-check',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw new Error(`chromium (${chromiumPath()}) did not start: ${error.message}`);
  }
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
