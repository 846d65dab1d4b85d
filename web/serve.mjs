// serve.mjs: a static file server for the browser edition's folder, bound to 127.0.0.1 only:
// GET and HEAD of files whose real path lies inside the folder (a symbolic link out of it is
// not followed), nothing else. Leans on node's http, fs and path.
// usage: node serve.mjs FOLDER [PORT]   (PORT 0 picks a free one; the URL goes to stdout)
import { createServer } from "node:http";
import { constants } from "node:fs";
import { open, realpath } from "node:fs/promises";
import path from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".svg": "image/svg+xml",
  ".png": "image/png", ".dat": "application/octet-stream",
};

// Whether file lies inside the folder root (or is the folder itself).
function inside(root, file) {
  return file === root || file.startsWith(root + path.sep);
}

export async function serve(folder, port = 0) {
  const root = path.resolve(folder);
  // Links inside the folder may lead elsewhere: every file is judged by its real path.
  const realRoot = await realpath(root);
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
      if (!(await handle.stat()).isFile()) throw new Error("not a file");
      const body = await handle.readFile();
      res.writeHead(200, {
        "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
        "Content-Length": body.length, "Cache-Control": "no-cache",
        "X-Content-Type-Options": "nosniff",
      });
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
  const server = await serve(folder, Number(port || 0));
  console.log(`serving ${folder} on http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
