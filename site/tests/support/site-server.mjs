// The site served on 127.0.0.1 by site/serve-site.mjs, started and stopped by
// its process id; `oldHost`: with the types of an older static host.
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const serverScript = fileURLToPath(new URL('../../serve-site.mjs', import.meta.url));

export function startSiteServer(siteDir, { oldHost = false } = {}) {
  return new Promise((resolve, reject) => {
    const args = [serverScript, siteDir, '--port', '0', ...(oldHost ? ['--old-host'] : [])];
    const child = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    let errors = '';
    child.stderr.on('data', (data) => { errors += data; });
    child.stdout.on('data', (data) => {
      output += data;
      const line = output.split('\n');
      if (line.length > 1) {
        resolve({
          url: line[0].trim(),
          stop: () => new Promise((done) => {
            if (child.exitCode !== null) return done();
            child.once('exit', () => done());
            process.kill(child.pid, 'SIGTERM');
          }),
        });
      }
    });
    child.once('exit', (code) => reject(new Error(`the site's server ended (status ${code}): ${errors.trim()}`)));
  });
}
