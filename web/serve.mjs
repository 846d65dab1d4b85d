// serve.mjs: a static file server for the browser edition's folder, bound to 127.0.0.1 only:
// GET and HEAD of files whose real path lies inside the folder (a symbolic link out of it is
// not followed), nothing else; validators for a cheap reload and gzip for the large files.
// Leans on node's http, fs, path and zlib.
// usage: node serve.mjs FOLDER [PORT]   (PORT 0 picks a free one; the URL goes to stdout)
import { createServer } from "node:http";
import { constants } from "node:fs";
import { open, realpath } from "node:fs/promises";
import path from "node:path";
import { gzipSync } from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".svg": "image/svg+xml",
  ".png": "image/png", ".dat": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
};
// Sent compressed to a browser that takes gzip.
const kCompressed = new Set([".html", ".js", ".css", ".wasm", ".svg", ".webmanifest"]);

// Whether a request's validators match the file's: If-None-Match wins over If-Modified-Since.
function unchanged(req, etag, modified) {
  const tags = req.headers["if-none-match"];
  if (tags !== undefined) return tags.split(",").some((t) => t.trim() === etag || t.trim() === "*");
  const since = Date.parse(req.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(modified / 1000) <= Math.floor(since / 1000);
}

// Whether file lies inside the folder root (or is the folder itself).
function inside(root, file) {
  return file === root || file.startsWith(root + path.sep);
}

export async function serve(folder, port = 0) {
  const root = path.resolve(folder);
  // Links inside the folder may lead elsewhere: every file is judged by its real path.
  const realRoot = await realpath(root);
  // The compressed bodies by real path, for as long as the file is unchanged.
  const zipped = new Map();
  const server = createServer(async (req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(root, "." + path.posix.normalize(name));
    // Only files inside the folder; no dot-files.
    if (!inside(root, file) || /\/\./.test(name)) {
      res.writeHead(404).end();
      return;
    }
    let handle = null;
    try {
      const real = await realpath(file);
      if (!inside(realRoot, real)) throw new Error("outside the folder");
      // The real path, and no link at its end should one appear there meanwhile.
      handle = await open(real, constants.O_RDONLY | constants.O_NOFOLLOW);
      const info = await handle.stat();
      if (!info.isFile()) throw new Error("not a file");
      const ext = path.extname(file);
      const gzip = kCompressed.has(ext) &&
        /(^|,)\s*gzip\s*(;\s*q=(1|0\.0*[1-9]\d*)\s*)?(,|$)/.test(req.headers["accept-encoding"] || "");
      const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${gzip ? "-gz" : ""}"`;
      const headers = {
        "Content-Type": kTypes[ext] || "application/octet-stream", "Cache-Control": "no-cache",
        "X-Content-Type-Options": "nosniff", ETag: etag,
        "Last-Modified": new Date(info.mtimeMs).toUTCString(),
      };
      if (kCompressed.has(ext)) headers.Vary = "Accept-Encoding";
      if (unchanged(req, etag, info.mtimeMs)) {
        res.writeHead(304, headers).end();
        return;
      }
      let body = await handle.readFile();
      if (gzip) {
        const key = `${real}\0${info.size}\0${info.mtimeMs}`;
        if (zipped.get(real)?.key !== key) zipped.set(real, { key, body: gzipSync(body, { level: 9 }) });
        body = zipped.get(real).body;
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404).end();
    } finally {
      await handle?.close();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  let server;
  try {
    server = await serve(folder, Number(port || 0));
  } catch (e) {
    const reason = e.code === "EADDRINUSE"
      ? `port ${port} on 127.0.0.1 is in use by another program; choose another one ` +
        "(make web-serve WEB_PORT=...)"
      : e.code === "ENOENT" ? `there is no folder ${folder} (make web builds it)`
      : e.code === "EACCES" ? `port ${port} needs rights this user does not have; choose one above 1023`
      : e.message;
    console.error(`serve.mjs: cannot serve ${folder}: ${reason}`);
    process.exit(1);
  }
  console.log(`serving ${folder} on http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
