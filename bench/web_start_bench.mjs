// web_start_bench.mjs: the browser edition's start figures: the program's compressed size
// against its budget, what the waiting code's instrumentation adds, and the page's first
// picture against a bare canvas page's, both loaded cold in headless chromium over loopback.
// Leans on playwright-core (web/package.json) and web/serve.mjs.
// usage: node web_start_bench.mjs SITE_FOLDER PLAIN.wasm [LOADS]
// PLAIN.wasm is the same program linked without the instrumentation.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";
import { serve } from "../web/serve.mjs";

const { chromium } = createRequire(new URL("../web/package.json", import.meta.url))("playwright-core");

const [site, plainWasm, loadsArg] = process.argv.slice(2);
if (!site || !plainWasm) {
  console.error("usage: node web_start_bench.mjs SITE_FOLDER PLAIN.wasm [LOADS]");
  process.exit(2);
}
const loads = Number(loadsArg || 9);
const kBudget = 160 * 1024;

const gz = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
const kib = (n) => (n / 1024).toFixed(1) + " KiB";
const wasm = path.join(site, "trelan-web.wasm"), js = path.join(site, "trelan-web.js");
const wasmGz = gz(wasm), jsGz = gz(js);
console.log(`trelan-web.wasm ${kib(readFileSync(wasm).length)}, gzip -9 ${kib(wasmGz)}`);
console.log(`trelan-web.js   ${kib(readFileSync(js).length)}, gzip -9 ${kib(jsGz)}`);
console.log(`together gzip -9 ${kib(wasmGz + jsGz)} of ${kib(kBudget)}: ` +
            (wasmGz + jsGz <= kBudget ? "within" : `${kib(wasmGz + jsGz - kBudget)} over`));
// The file readers come when a scenario or a lesson is first opened, not with the start.
const readersGz = gz(path.join(site, "trelan-readers.wasm")) + gz(path.join(site, "trelan-readers.js"));
console.log(`the file readers (trelan-readers.wasm and .js), loaded at the first scenario or lesson: ` +
            `gzip -9 ${kib(readersGz)}`);
const plainSize = readFileSync(plainWasm).length, plainGz = gz(plainWasm);
console.log(`the instrumentation of the waiting paths adds ${kib(readFileSync(wasm).length - plainSize)} ` +
            `(${kib(wasmGz - plainGz)} gzip -9) to the ${kib(plainSize)} of the program without it`);

// The bare page: one canvas frame, drawn by an inline script.
const bare = mkdtempSync(path.join(tmpdir(), "trelan-bare-page-"));
writeFileSync(path.join(bare, "index.html"), `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>bare</title></head><body>
<canvas id="c" width="320" height="240"></canvas>
<script>
const c = document.getElementById("c").getContext("2d");
c.fillStyle = "#234"; c.fillRect(0, 0, 320, 240);
</script></body></html>
`);

// The first contentful paint of one cold load (a fresh browser context: no cache, no service
// worker), in ms after the navigation started.
async function firstPaint(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 620 } });
  try {
    const page = await context.newPage();
    await page.goto(url);
    return await page.evaluate(() => new Promise((resolve) => {
      new PerformanceObserver((list, observer) => {
        const e = list.getEntries().find((x) => x.name === "first-contentful-paint");
        if (e) { observer.disconnect(); resolve(e.startTime); }
      }).observe({ type: "paint", buffered: true });
    }));
  } finally {
    await context.close();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pageServer = await serve(site, 0), bareServer = await serve(bare, 0);
const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
const browser = await chromium.launch({ executablePath, args });
try {
  const pageUrl = `http://127.0.0.1:${pageServer.address().port}/`;
  const bareUrl = `http://127.0.0.1:${bareServer.address().port}/`;
  await firstPaint(browser, bareUrl);  // the browser's own first start is not measured
  const pageMs = [], bareMs = [];
  for (let i = 0; i < loads; ++i) {
    bareMs.push(await firstPaint(browser, bareUrl));
    pageMs.push(await firstPaint(browser, pageUrl));
  }
  const p = median(pageMs), b = median(bareMs);
  console.log(`first picture: the page ${p.toFixed(1)} ms, a bare canvas page ${b.toFixed(1)} ms ` +
              `(medians of ${loads} cold loads): ${(p / b).toFixed(2)} x, target 2 x`);
} finally {
  await browser.close();
  pageServer.close();
  bareServer.close();
  rmSync(bare, { recursive: true, force: true });
}
