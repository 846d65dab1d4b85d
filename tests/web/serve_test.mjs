// serve_test.mjs: the browser edition's local server on a folder of its own: files inside are
// served, links out of the folder, dot-files, paths above it and other methods are not; a
// reload revalidates instead of fetching again, gzip where the browser takes it, a busy port
// in one line. Leans on web/serve.mjs and node's test runner; talks to 127.0.0.1 only.
// usage: node tests/web/serve_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, utimesSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gunzipSync } from "node:zlib";

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, "..", "..", "web", "serve.mjs"));

// A raw request, so that the path reaches the server as written (no normalising client).
function get(port, target, method = "GET", headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port, path: target, method, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers,
                                    raw: Buffer.concat(chunks),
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

test("a reload revalidates, the large files go compressed, a busy port is one line", async () => {
  const site = mkdtempSync(path.join(tmpdir(), "trelan-serve-"));
  // A program of some size that compresses well, as the instrument's does.
  const program = Buffer.alloc(300 * 1024);
  for (let i = 0; i < program.length; ++i) program[i] = (i * 7) % 13;
  writeFileSync(path.join(site, "trelan-web.wasm"), program);
  writeFileSync(path.join(site, "index.html"), "<p>page</p>");
  const server = await serve(site, 0);
  const port = server.address().port;
  try {
    const plain = await get(port, "/trelan-web.wasm");
    assert.equal(plain.status, 200);
    assert.equal(plain.headers["content-encoding"], undefined);
    assert.equal(plain.headers["content-type"], "application/wasm");
    assert.ok(plain.raw.equals(program));
    const zipped = await get(port, "/trelan-web.wasm", "GET", { "Accept-Encoding": "gzip, deflate, br" });
    assert.equal(zipped.headers["content-encoding"], "gzip");
    assert.equal(zipped.headers.vary, "Accept-Encoding");
    assert.ok(zipped.raw.length < program.length / 10, `${zipped.raw.length} bytes compressed`);
    assert.ok(gunzipSync(zipped.raw).equals(program));
    assert.equal(Number(zipped.headers["content-length"]), zipped.raw.length);
    const refusing = await get(port, "/trelan-web.wasm", "GET", { "Accept-Encoding": "gzip;q=0" });
    assert.equal(refusing.headers["content-encoding"], undefined);

    // The validators: the same ones give 304 without a body, a changed file 200 again.
    for (const headers of [{}, { "Accept-Encoding": "gzip" }]) {
      const first = await get(port, "/trelan-web.wasm", "GET", headers);
      assert.ok(first.headers.etag && first.headers["last-modified"]);
      const again = await get(port, "/trelan-web.wasm", "GET", { ...headers, "If-None-Match": first.headers.etag });
      assert.equal(again.status, 304);
      assert.equal(again.raw.length, 0);
      const since = await get(port, "/trelan-web.wasm", "GET",
                              { ...headers, "If-Modified-Since": first.headers["last-modified"] });
      assert.equal(since.status, 304);
    }
    const old = await get(port, "/index.html");
    writeFileSync(path.join(site, "index.html"), "<p>new page</p>");
    utimesSync(path.join(site, "index.html"), new Date(), new Date(Date.now() + 5000));
    const changed = await get(port, "/index.html", "GET", { "If-None-Match": old.headers.etag });
    assert.equal(changed.status, 200);
    assert.equal(changed.body, "<p>new page</p>");
    assert.notEqual(changed.headers.etag, old.headers.etag);

    // A second server on the same port: one line on stderr, no stack trace, exit 1.
    const busy = spawnSync(process.execPath, [path.join(here, "..", "..", "web", "serve.mjs"), site,
                                              String(port)], { encoding: "utf8", timeout: 10000 });
    assert.equal(busy.status, 1);
    const lines = busy.stderr.trim().split("\n");
    assert.equal(lines.length, 1, busy.stderr);
    assert.match(lines[0], new RegExp(`port ${port} on 127\\.0\\.0\\.1 is in use`));
  } finally {
    await new Promise((resolve) => server.close(resolve));
    rmSync(site, { recursive: true, force: true });
  }
});
