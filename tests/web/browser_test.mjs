// browser_test.mjs: the browser edition in headless chromium against the local server: open
// the page, power on by a click and off and on by the keyboard, walk into a menu by a click
// and a key, and compare the display canvas with the native runner's shot of the same
// moment pixel for pixel; then the figures (start-up time, compressed size, idle CPU); then
// the key movie's Upload of a sound and of damaged movie files.
// Leans on harness.mjs (playwright-core, chromium), web/serve.mjs and png.mjs.
// usage: node browser_test.mjs SITE_FOLDER NATIVE_RUNNER [IDLE_SECONDS]
import { spawnSync, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { serve } from "../../web/serve.mjs";
import { decodePng } from "./png.mjs";
import { check, exitWithOutcome, failed, chromiumOptions, playwrightChromium } from "./harness.mjs";

const chromium = playwrightChromium();

const [site, nativeRunner, idleArg] = process.argv.slice(2);
if (!site || !nativeRunner) {
  console.error("usage: node browser_test.mjs SITE_FOLDER NATIVE_RUNNER [IDLE_SECONDS]");
  process.exit(2);
}
const idleSeconds = Number(idleArg || 10);

// The clock seconds (since 2000-01-01 00:00:00) as the runner's --clock argument.
function clockArgument(seconds) {
  const d = new Date(Date.UTC(2000, 0, 1) + seconds * 1000);
  const two = (n) => String(n).padStart(2, "0");
  return `${two(d.getUTCDate())}/${two(d.getUTCMonth() + 1)}/${d.getUTCFullYear()}-` +
         `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}

// CPU ticks (user + system) of every descendant of a process (the browser is a child of
// this one), by process id.
function treeCpuTicks(rootPid) {
  const stats = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
      stats.set(Number(entry), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch { /* gone meanwhile */ }
  }
  const tree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, s] of stats) if (!tree.has(pid) && tree.has(s.ppid)) { tree.add(pid); grew = true; }
  }
  tree.delete(rootPid);
  return new Map([...tree].map((pid) => [pid, stats.get(pid).ticks]));
}

// The browser's share of one core over seconds; a process that ends meanwhile is left out.
async function idleShare(seconds) {
  const before = treeCpuTicks(process.pid);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  let ticks = 0;
  for (const [pid, t] of treeCpuTicks(process.pid)) ticks += t - (before.get(pid) || 0);
  const hz = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
  return ticks / hz / seconds;
}

const displayIsDark = () => {
  const d = document.getElementById("display").getContext("2d").getImageData(0, 0, 320, 240).data;
  for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) return false;
  return true;
};

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const { executablePath, args } = chromiumOptions({ quiet: false });
const browser = await chromium.launch({ executablePath, args });
const work = mkdtempSync(path.join(tmpdir(), "trelan-web-test-"));
try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 620 } });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));

  // Open and power on by a click as soon as the keys are there: the start-up picture.
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.trelan.ready, null, { polling: 5 });
  const readyMs = await page.evaluate(() => performance.now());
  await page.click('[data-key="0"]');
  await page.waitForFunction(`!(${displayIsDark})()`, null, { polling: 5 });
  const startupMs = await page.evaluate(() => performance.now());
  check(startupMs < 1000, `start-up picture ${startupMs.toFixed(0)} ms after opening the page ` +
        `(keys ready after ${readyMs.toFixed(0)} ms)`);

  // The main menu; F12 switches off (dark display) and on again.
  await page.waitForTimeout(1500);
  await page.keyboard.press("F12");
  await page.waitForFunction(`(${displayIsDark})()`, null, { polling: 10, timeout: 3000 });
  check(true, "F12 switched the instrument off: the display went dark");
  await page.keyboard.press("F12");
  await page.waitForFunction(`!(${displayIsDark})()`, null, { polling: 10, timeout: 3000 });
  await page.waitForTimeout(1500);

  // Into the second menu: DOWN by a click, ENTER by the keyboard.
  await page.click('[data-key="14"]');
  await page.waitForTimeout(150);
  await page.keyboard.press("Enter");
  await page.waitForTimeout(700);

  // The moment: 400 ms after the clock's second changed, the display and the clock together.
  const first = await page.evaluate(() => Module._trelan_clock_seconds());
  await page.waitForFunction((s) => Module._trelan_clock_seconds() !== s, first, { polling: 5 });
  await page.waitForTimeout(400);
  const shot = await page.evaluate(() => {
    const d = document.getElementById("display").getContext("2d").getImageData(0, 0, 320, 240).data;
    let s = "";
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return { seconds: Module._trelan_clock_seconds(), rgb: btoa(s) };
  });
  const browserRgb = Buffer.from(shot.rgb, "base64");

  // The same keys in the runner; its clock starts so that the shot shows the same second.
  const script = ["key POWER", "wait 1500", "key POWER", "wait 1000", "key POWER", "wait 1500",
                  "key DOWN ENTER", "wait 1000", "shot web.png", ""].join("\n");
  const shotMs = 150 + 1500 + 150 + 1000 + 150 + 1500 + 150 + 150 + 1000;
  writeFileSync(path.join(work, "web.script"), script);
  const native = spawnSync(path.resolve(nativeRunner),
                           ["--headless", "web.script", "--clock",
                            clockArgument(shot.seconds - Math.floor(shotMs / 1000))],
                           { cwd: work, encoding: "utf8" });
  check(native.status === 0, `native runner ran the same keys (exit ${native.status}) ${native.stderr}`);
  const nativeShot = decodePng(readFileSync(path.join(work, "web.png")));
  let differing = 0, firstDiff = "";
  for (let i = 0; i < nativeShot.rgb.length; ++i) {
    if (nativeShot.rgb[i] !== browserRgb[i]) {
      if (!differing) firstDiff = ` first at (${(i / 3 | 0) % 320}, ${(i / 3 / 320) | 0})`;
      ++differing;
    }
  }
  check(nativeShot.width === 320 && nativeShot.height === 240 && differing === 0,
        `display canvas equals the native shot pixel for pixel (${differing} bytes differ${firstDiff})`);
  if (differing) writeFileSync(path.join(work, "browser.rgb"), browserRgb);
  check(errors.length === 0, `no page errors ${errors.join("; ")}`);

  // Idle at the menu: CPU of the whole browser, against a page that only runs the same two
  // timers (50 ms and 1000 ms).
  const share = await idleShare(idleSeconds);
  const floorPage = await browser.newPage();
  await floorPage.setContent("<script>setInterval(() => {}, 50); setInterval(() => {}, 1000);</script>");
  await page.close();
  await new Promise((r) => setTimeout(r, 2000));  // the closed page's process has gone
  const floor = await idleShare(idleSeconds);
  console.log(`figure: idle CPU at the menu ${(share * 100).toFixed(2)} % of a core ` +
              `(a page with the two timers only: ${(floor * 100).toFixed(2)} %)`);

  // The key movie's Upload, in a context of its own (an empty browser storage): a sound movie
  // is kept and plays into the menu of the walk above; a damaged movie is refused with a
  // message and leaves the kept movie as it was.
  const context = await browser.newContext({ viewport: { width: 1100, height: 620 } });
  const moviePage = await context.newPage();
  const movieErrors = [];
  moviePage.on("pageerror", (e) => movieErrors.push(e.message));
  await moviePage.goto(url);
  await moviePage.waitForFunction(() => window.Module && Module.trelan.ready, null, { polling: 5 });
  // POWER at 1 s, DOWN at 3 s, ENTER at 3.5 s, and an ESC a minute on that keeps the menu
  // up until then (the end of the movie switches the instrument off).
  const movie = (records) => {
    const bytes = Buffer.alloc(records.length * 5);
    records.forEach(([key, tick], i) => { bytes[i * 5] = key; bytes.writeInt32LE(tick, i * 5 + 1); });
    return bytes;
  };
  const sound = movie([[0, 20], [14, 60], [12, 70], [8, 1200]]);
  const kept = () => moviePage.evaluate(() => {
    const text = localStorage.getItem("trelan.movie");
    let file = null;
    try { file = btoa(String.fromCharCode(...Module.FS.readFile("/TRELANmv.dat"))); } catch { file = null; }
    return { text, file };
  });
  const upload = (name, buffer) =>
    moviePage.setInputFiles("#movie-file", { name, mimeType: "application/octet-stream", buffer });
  await upload("demo.dat", sound);
  await moviePage.waitForFunction(() => /Movie loaded/.test(document.getElementById("status").textContent),
                                  null, { timeout: 3000 });
  const soundBase64 = sound.toString("base64");
  const afterSound = await kept();
  check(afterSound.text === soundBase64 && afterSound.file === soundBase64,
        `an uploaded movie of ${sound.length / 5} records is kept in the browser's storage and as the movie file`);

  const playedAt = Date.now();
  await moviePage.click("#cmd-play");
  const belowStatusBar = (rgb) => rgb.subarray(9 * 320 * 3);
  let reachedMs = -1, menuDiffers = -1;
  for (const deadline = playedAt + 8000; Date.now() < deadline;) {
    await moviePage.waitForTimeout(100);
    const now = Buffer.from(await moviePage.evaluate(() => {
      const d = document.getElementById("display").getContext("2d").getImageData(0, 0, 320, 240).data;
      let s = "";
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return btoa(s);
    }), "base64");
    menuDiffers = 0;
    const a = belowStatusBar(now), b = belowStatusBar(browserRgb);
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) ++menuDiffers;
    if (menuDiffers === 0) { reachedMs = Date.now() - playedAt; break; }
  }
  check(reachedMs >= 3500, `the uploaded movie played into the menu of the walk ` +
        `(${reachedMs >= 0 ? `after ${reachedMs} ms, its ENTER being due at 3500 ms` : `not within 8 s, ${menuDiffers} bytes differ`})`);
  check(await moviePage.evaluate(() => document.getElementById("cmd-upload").disabled),
        "Upload is refused while the movie plays");
  await moviePage.click("#cmd-play");
  await moviePage.waitForFunction(() => !document.getElementById("cmd-upload").disabled, null, { timeout: 3000 });

  // The page asks the instrument's own movie check, so it refuses what the desktop refuses.
  const damaged = [
    ["partial.dat", Buffer.concat([sound, Buffer.from([12, 100])]), "a partial record", "ends in a partial record"],
    ["unknown.dat", movie([[0, 20], [50, 40]]), "an unknown key code", "the key code 50, which no key puts"],
    ["backwards.dat", movie([[0, 20], [12, 10]]), "a key before the one ahead of it", "record 2 lies before the one ahead of it"],
    ["late.dat", movie([[0, 20], [12, 24 * 60 * 60 * 20 + 1]]), "a tick past 24 hours", "record 2 has the tick 1728001, outside 0 to"],
    ["empty.dat", Buffer.alloc(0), "no record", "holds no key record"],
  ];
  for (const [name, bytes, what, says] of damaged) {
    await upload(name, bytes);
    await moviePage.waitForSelector("#box[open]", { timeout: 3000 });
    const box = await moviePage.evaluate(() => ({
      title: document.getElementById("box-title").textContent,
      text: document.getElementById("box-text").textContent,
    }));
    await moviePage.click("#box-ok");
    await moviePage.waitForSelector("#box:not([open])", { state: "attached", timeout: 3000 });
    const after = await kept();
    check(box.title === "Error" && box.text.startsWith(name + ": not a whole key movie: ") &&
          box.text.includes(says) &&
          after.text === soundBase64 && after.file === soundBase64,
          `a movie with ${what} is refused ("${box.title}: ${box.text}") and the kept movie is unchanged`);
  }
  check(movieErrors.length === 0, `no page errors with the movies ${movieErrors.join("; ")}`);
  await context.close();
} finally {
  await browser.close();
  server.close();
}

// Size: the program as a server sends it compressed.
const sizes = ["trelan-web.wasm", "trelan-web.js"].map((f) => {
  const bytes = readFileSync(path.join(site, f));
  return { f, raw: bytes.length, gz: gzipSync(bytes, { level: 9 }).length };
});
const total = sizes.reduce((n, s) => n + s.gz, 0);
check(total < 2 * 1024 * 1024, `.wasm + .js ${sizes.map((s) => `${s.f} ${s.raw} B (${s.gz} B gzip)`).join(", ")}: ` +
      `${(total / 1024).toFixed(0)} KiB compressed`);
if (!failed()) rmSync(work, { recursive: true, force: true });
else console.log(`the runner's files are kept in ${work}`);
exitWithOutcome();
