// serve_test.mjs: the browser edition's local server on a folder of its own: files inside are
// served, links out of the folder, dot-files, paths above it and other methods are not.
// Leans on web/serve.mjs and node's test runner; talks to 127.0.0.1 only.
// usage: node tests/web/serve_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, "..", "..", "web", "serve.mjs"));

// A raw request, so that the path reaches the server as written (no normalising client).
function get(port, target, method = "GET") {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port, path: target, method }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(chunks).toString() }));
    });
    req.on("error", reject);
    req.end();
  });
}

test("only files whose real path lies inside the folder are served", async () => {
  const base = mkdtempSync(path.join(tmpdir(), "trelan-serve-"));
  const site = path.join(base, "site");
  const outside = path.join(base, "outside");
  mkdirSync(path.join(site, "sub"), { recursive: true });
  mkdirSync(outside);
  writeFileSync(path.join(site, "index.html"), "<p>page</p>");
  writeFileSync(path.join(site, "sub", "a.js"), "// a");
  writeFileSync(path.join(site, ".hidden"), "hidden");
  writeFileSync(path.join(outside, "secret.txt"), "secret");
  symlinkSync(path.join(outside, "secret.txt"), path.join(site, "secret.txt"));
  symlinkSync(outside, path.join(site, "out"));
  symlinkSync("../../outside/secret.txt", path.join(site, "sub", "up.txt"));
  symlinkSync("sub/a.js", path.join(site, "inner.js"));  // a link that stays inside
  // The folder named through a link of its own: its files are still inside.
  symlinkSync(site, path.join(base, "site-link"));

  try {
    await check(site, base);
  } finally {
    rmSync(base, { recursive: true, force: true });
  }
});

async function check(site, base) {
  for (const folder of [site, path.join(base, "site-link")]) {
    const server = await serve(folder, 0);
    const port = server.address().port;
    try {
      const page = await get(port, "/");
      assert.equal(page.status, 200);
      assert.equal(page.body, "<p>page</p>");
      assert.equal(page.headers["content-type"], "text/html; charset=utf-8");
      assert.equal((await get(port, "/sub/a.js")).body, "// a");
      assert.equal((await get(port, "/inner.js")).body, "// a");
      const refused = ["/secret.txt", "/out/secret.txt", "/sub/up.txt", "/.hidden",
                       "/../outside/secret.txt", "/%2e%2e/outside/secret.txt", "/sub",
                       "/missing.js", "/%E0%A4%A"];
      for (const target of refused) {
        const got = await get(port, target);
        assert.ok(got.status === 404 || got.status === 400, `${target}: ${got.status}`);
        assert.ok(!got.body.includes("secret"), `${target} gave the file out of the folder`);
      }
      assert.equal((await get(port, "/index.html", "POST")).status, 405);
      assert.equal((await get(port, "/index.html", "HEAD")).status, 200);
    } finally {
      await new Promise((resolve) => server.close(resolve));
    }
  }
}
