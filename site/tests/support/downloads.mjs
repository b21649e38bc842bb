// Files the page downloaded, read once chromium has finished writing them.
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

export async function awaitDownload(folder, name, timeout = 15000) {
  const end = Date.now() + timeout;
  const path = join(folder, name);
  while (Date.now() < end) {
    const pending = readdirSync(folder).some((file) => file.endsWith('.crdownload'));
    if (existsSync(path) && !pending) return readFileSync(path);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`${name} was not downloaded (the folder holds: ${readdirSync(folder).join(', ') || 'nothing'})`);
}
