// One served site and one chromium for a test file, both stopped after it.
import { after, before } from 'node:test';
import { launchChromium } from './chromium.mjs';
import { startSiteServer } from './site-server.mjs';

export function siteFolder() {
  const folder = process.env.CANOPEX_SITE;
  if (!folder) throw new Error('CANOPEX_SITE names no built site');
  return folder;
}

export function useSiteAndBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await startSiteServer(siteFolder());
    shared.url = shared.server.url;
    shared.chromium = await launchChromium();
    shared.browser = shared.chromium.browser;
  });
  after(async () => {
    await shared.chromium?.close();
    await shared.server?.stop();
  });
  return shared;
}
