#!/usr/bin/env node
// Serves the browser build (build/web by default) on 127.0.0.1, as a web server would: the right
// content types, gzip when the browser accepts it (what a phone downloads), a Date header on
// every answer (the compliance module's date request reads the page's own origin), no caching.
// Usage: node scripts/web-serve.mjs [DIR] [PORT]   (PORT 0: any free port). Prints the address.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png',
};

export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const gzipCache = new Map();  // file -> [mtime, gzipped bytes]
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    // Nothing outside the served folder, whatever the path says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      };
      const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
      if (!gzip) {
        res.writeHead(200, { ...headers, 'Content-Length': st.size });
        if (req.method === 'HEAD') res.end(); else fs.createReadStream(file).pipe(res);
        return;
      }
      let cached = gzipCache.get(file);
      if (!cached || cached[0] !== st.mtimeMs) {
        cached = [st.mtimeMs, zlib.gzipSync(fs.readFileSync(file), { level: 9 })];
        gzipCache.set(file, cached);
      }
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': cached[1].length });
      res.end(req.method === 'HEAD' ? undefined : cached[1]);
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] || path.join(here, '..', 'build', 'web');
  const port = Number(process.argv[3] || 8080);
  serve(dir, port).then((server) => {
    console.log(`Munchora (web): http://127.0.0.1:${server.address().port}/`);
  });
}
