// A static file server for the built site on 127.0.0.1, for make web-serve,
// the tests and the benchmark. Serves only files inside the site's folder.
// For the tests it can put the probe (probe.js) at the top of each page,
// send its files down a slow line, and it counts the requests for each file.
import { createReadStream, promises as fs, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { pipeline } from 'node:stream';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};
const PROBE = readFileSync(new URL('./probe.js', import.meta.url), 'utf8');

// Sends `source` at `line.bytesPerSecond` (read as it goes: a test may
// change it), or at once where that is not set.
async function* overLine(source, line) {
  for await (const chunk of source) {
    for (let at = 0; at < chunk.length; at += 16384) {
      const part = chunk.subarray(at, at + 16384);
      if (line.bytesPerSecond) await sleep(part.length * 1000 / line.bytesPerSecond);
      yield part;
    }
  }
}

// Resolves with { server, url, requests, line } once listening; `port` 0
// picks a free one. `requests` maps each path asked for to its number of
// requests; setting `line.bytesPerSecond` slows every file sent from then on.
export function serveSite(root, { port = 0, probe = false } = {}) {
  const base = path.resolve(root);
  const requests = new Map();
  const line = { bytesPerSecond: null };
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    requests.set(name, (requests.get(name) || 0) + 1);
    const file = path.join(base, name.endsWith('/') ? name + 'index.html' : name);
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const info = await fs.stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (probe && path.extname(file) === '.html') {
        const page = (await fs.readFile(file, 'utf8')).replace('<head>', `<head>\n<script>${PROBE}</script>`);
        response.writeHead(200, { ...headers, 'Content-Length': Buffer.byteLength(page) });
        response.end(request.method === 'HEAD' ? undefined : page);
        return;
      }
      response.writeHead(200, { ...headers, 'Content-Length': info.size });
      if (request.method === 'HEAD') response.end();
      // A browser that goes away mid-file (a test closing it) is no fault.
      else pipeline(createReadStream(file), (source) => overLine(source, line), response, () => {});
    } catch {
      if (!response.headersSent) response.writeHead(404);
      response.end();
    }
  });
  // A connection reset or a bad request ends that connection alone.
  server.on('clientError', (_error, socket) => socket.destroy());
  server.on('connection', (socket) => socket.on('error', () => {}));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.on('error', (error) => console.error(`site server: ${error.message}`));
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/`, requests, line });
    });
  });
}

// Stops the server at once, its open connections too.
export function stopServer(server) {
  server.closeAllConnections();
  return new Promise((done) => server.close(() => done()));
}

// node server.mjs SITE_DIR [PORT]: serves until stopped (make web-serve).
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = '8080'] = process.argv.slice(2);
  if (!root || !/^\d+$/.test(port)) {
    console.error('usage: node server.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const { url } = await serveSite(root, { port: Number(port) });
  console.log(`Loo Rush is served on ${url} (Ctrl+C stops it)`);
}
