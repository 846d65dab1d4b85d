// page_test.mjs: the browser edition as a user meets it, in headless chromium: loading and a
// missing or damaged program, the kept memory (on, off, damaged, download to the desktop's
// runner and upload back), the movie between two tabs, the storage refusal and a first key
// far ahead, cable scenarios, lessons, phone viewports with touch, and the start without a network.
// Leans on harness.mjs (playwright-core, chromium) and web/serve.mjs.
// usage: node page_test.mjs SITE_FOLDER NATIVE_RUNNER
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { connect } from "node:net";
import { serve } from "../../web/serve.mjs";
import { decodePng } from "./png.mjs";
import { check, exitWithOutcome, failed, chromiumOptions, playwrightChromium } from "./harness.mjs";

const chromium = playwrightChromium();

const [site, nativeRunner] = process.argv.slice(2);
if (!site || !nativeRunner) {
  console.error("usage: node page_test.mjs SITE_FOLDER NATIVE_RUNNER");
  process.exit(2);
}

const work = mkdtempSync(path.join(tmpdir(), "trelan-page-test-"));
// A copy of the site with one file changed: missing (null) or other bytes.
function siteWith(name, bytes) {
  const folder = path.join(work, `site-${name}-${bytes === null ? "missing" : "damaged"}`);
  mkdirSync(folder);
  for (const f of readdirSync(site)) if (f !== name) copyFileSync(path.join(site, f), path.join(folder, f));
  if (bytes !== null) writeFileSync(path.join(folder, name), bytes);
  return folder;
}

const { executablePath, args } = chromiumOptions();
const browser = await chromium.launch({ executablePath, args, headless: true });
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;

// The page served from a copy of the site with one file missing or damaged, with its errors.
async function openBroken(name, bytes) {
  const broken = await serve(siteWith(name, bytes), 0);
  const context = await browser.newContext();
  const page = await context.newPage();
  const pageErrors = [];
  page.on("pageerror", (e) => pageErrors.push(e.message));
  await page.goto(`http://127.0.0.1:${broken.address().port}/`);
  return { page, pageErrors, close: async () => { await context.close(); broken.close(); } };
}

const ready = (page) => page.waitForFunction(() => window.Module && Module.trelan && Module.trelan.ready,
                                             null, { polling: 20, timeout: 15000 });
const displayLit = () => {
  const d = document.getElementById("display").getContext("2d").getImageData(0, 0, 320, 240).data;
  for (let i = 0; i < d.length; i += 4) if (d[i] | d[i + 1] | d[i + 2]) return true;
  return false;
};
async function keys(page, ...names) {
  for (const name of names) {
    if (typeof name === "number") await page.waitForTimeout(name);
    else { await page.keyboard.press(name); await page.waitForTimeout(150); }
  }
}
const storedResults = (page) => page.evaluate(() => Module._trelan_stored_results());
async function closeBox(page, button = "#box-ok") {
  await page.waitForSelector("#box[open]", { timeout: 5000 });
  const box = await page.evaluate(() => ({
    title: document.getElementById("box-title").textContent,
    text: document.getElementById("box-text").textContent,
  }));
  await page.click(button);
  await page.waitForSelector("#box:not([open])", { state: "attached", timeout: 5000 });
  return box;
}
// Switched on at the main menu, a voltage summary saved as "AAA" (2, a pause, 2, a pause, 2),
// as tests/e2e/stored_results.script saves one.
async function saveResult(page) {
  await keys(page, "F12", 1500, "Enter", "Enter", 1000, "F4", 3000, "F1", 500, "2", 1000, "2", 1000,
             "2", 1000, "Enter", 1500, "Escape", 500);
}

try {
  // ---- Loading, and a program that is missing or damaged --------------------------------
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    // The program arrives late: the page says it loads and its commands do nothing yet.
    let release;
    const held = new Promise((r) => { release = r; });
    await page.route("**/trelan-web.wasm", async (route) => { await held; await route.continue(); });
    await page.goto(url);
    await page.waitForSelector("#loading:not([hidden])");
    const early = await page.evaluate(() => ({
      text: document.getElementById("loading-text").textContent,
      inert: [...document.querySelectorAll("#menu button, #keep-memory")].every((b) => b.disabled),
      keys: document.querySelectorAll("#keys .key").length,
    }));
    await page.click("#cmd-about", { force: true, timeout: 2000 }).catch(() => {});
    await page.click("#cmd-record", { force: true, timeout: 2000 }).catch(() => {});
    check(early.text.startsWith("Loading…") && early.inert && early.keys === 0,
          `while the program loads: "${early.text}", every command inert, no keys yet`);
    release();
    await ready(page);
    const after = await page.evaluate(() => ({
      loading: !document.getElementById("loading").hidden,
      box: document.getElementById("box").open,
      recording: document.getElementById("cmd-record").getAttribute("aria-pressed"),
    }));
    check(!after.loading && !after.box && after.recording === "false" && errors.length === 0,
          `ready: the loading line gone, no box, no recording from the early clicks, no page errors ${errors.join("; ")}`);
    await context.close();

    for (const [name, bytes, says] of [["trelan-web.wasm", null, "is missing on the server"],
                                       ["trelan-web.wasm", Buffer.from("<html>not found</html>"), "is damaged"],
                                       ["trelan-web.js", null, "(trelan-web.js) is missing on the server"]]) {
      const { page: p, pageErrors, close } = await openBroken(name, bytes);
      await p.waitForSelector("#loading.error", { timeout: 10000 });
      const text = await p.evaluate(() => document.getElementById("loading-text").textContent);
      const inert = await p.evaluate(() => document.getElementById("cmd-about").disabled);
      check(text.includes(says) && !/wasm streaming|CompileError|abort|Aborted/i.test(text) && inert,
            `${name} ${bytes === null ? "missing" : "damaged"}: "${text}"`);
      await close();
    }
  }

  // ---- The memory kept in the browser -----------------------------------------------------
  let downloaded;
  {
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);
    check(await page.evaluate(() => !document.getElementById("keep-memory").checked &&
                              /lasts until the page is closed/.test(document.getElementById("memory-line").textContent)),
          "the memory is not kept by default, and the page says so");
    await page.check("#keep-memory");
    await page.waitForFunction(() => Module.trelan.memorySaves > 0, null, { timeout: 5000 });
    await saveResult(page);
    const count = await storedResults(page);
    const saves = await page.evaluate(() => Module.trelan.memorySaves);
    await keys(page, "F12");  // off: the power-off writes the memory file
    await page.waitForFunction(`!(${displayLit})()`, null, { timeout: 5000 });
    await page.waitForFunction((n) => Module.trelan.memorySaves > n, saves, { timeout: 5000 });
    await page.waitForTimeout(1500);
    await page.reload();
    await ready(page);
    await keys(page, "F12", 1500);
    check(count === 1 && (await storedResults(page)) === 1 &&
          (await page.evaluate(() => document.getElementById("keep-memory").checked)),
          `kept: a saved result (${count}) is there after a reload (${await storedResults(page)})`);

    // Download: the file the desktop's --memory opens shows the same result.
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#cmd-memory-download")]);
    downloaded = path.join(work, "downloaded.mem");
    await download.saveAs(downloaded);
    const script = ["key POWER", "wait 1500", "key DOWN DOWN DOWN DOWN DOWN DOWN DOWN ENTER", "wait 800",
                    "expect AAA", ""].join("\n");
    writeFileSync(path.join(work, "stored.script"), script);
    const run = (memory) => spawnSync(path.resolve(nativeRunner),
                                      ["--headless", "stored.script", "--memory", memory],
                                      { cwd: work, encoding: "utf8" });
    // The runner writes its memory file at exit: the page's file is kept as it came.
    copyFileSync(downloaded, path.join(work, "opened.mem"));
    const desktop = run("opened.mem");
    const fresh = run("fresh.mem");
    check(download.suggestedFilename() === "trelan-memory.mem" && desktop.status === 0 && fresh.status === 1,
          `the downloaded ${download.suggestedFilename()} shows the stored result in the desktop's runner ` +
          `(exit ${desktop.status} ${desktop.stderr.trim()}; a fresh memory: exit ${fresh.status})`);

    // A damaged copy in the browser is refused with its reason and left as it is.
    const damaged = await page.evaluate(async () => {
      const bytes = await TrelanStorage.getMemory();
      bytes[100] ^= 0x55;
      await TrelanStorage.putMemory(bytes);
      return Array.from(bytes.subarray(90, 110));
    });
    await page.reload();
    await ready(page);
    const box = await closeBox(page);
    await page.waitForTimeout(300);
    await keys(page, "F12", 1500, "F12", 1000);  // a power cycle writes no file
    const left = await page.evaluate(async () => Array.from((await TrelanStorage.getMemory()).subarray(90, 110)));
    check(box.title === "Memory file" && /is refused: it is damaged: its checksum does not match/.test(box.text) &&
          JSON.stringify(left) === JSON.stringify(damaged) && (await storedResults(page)) === 0 &&
          /not opened/.test(await page.textContent("#memory-line")),
          `a damaged copy is refused ("${box.text}") and left in the browser as it was`);

    // Unticked, the kept copy goes (after a question).
    await page.uncheck("#keep-memory");
    await closeBox(page, "#box-yes");
    await page.waitForTimeout(300);
    check(await page.evaluate(async () => (await TrelanStorage.getMemory()) === undefined ||
                              (await TrelanStorage.getMemory()) === null),
          "unticking the box deletes the memory kept in the browser");
    await context.close();
  }
  {
    // Not kept: a reload asks first, and afterwards the store is empty.
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);
    await saveResult(page);
    const dialogs = [];
    page.on("dialog", (d) => { dialogs.push(d.type()); d.accept(); });
    await page.reload();
    await ready(page);
    await keys(page, "F12", 1500);
    check(dialogs.includes("beforeunload") && (await storedResults(page)) === 0,
          `not kept: the reload asked first (${dialogs.join(", ") || "no question"}), the store is empty after`);
    // Nothing made, nothing asked.
    dialogs.length = 0;
    await page.reload();
    await ready(page);
    check(dialogs.length === 0, "with an empty store a reload does not ask");

    // Upload: the downloaded file becomes the memory; a damaged one is refused.
    await page.setInputFiles("#memory-file", { name: "trelan-memory.mem", mimeType: "application/octet-stream",
                                               buffer: readFileSync(downloaded) });
    const asked = await closeBox(page, "#box-yes");
    await page.waitForTimeout(500);
    await keys(page, "F12", 1500);
    const uploadedCount = await storedResults(page);
    const bad = Buffer.from(readFileSync(downloaded));
    bad.writeUInt32LE(2, 8);
    await page.setInputFiles("#memory-file", { name: "other.mem", mimeType: "application/octet-stream", buffer: bad });
    const refused = await closeBox(page);
    check(/start from the memory in 'trelan-memory.mem'/.test(asked.text) && uploadedCount === 1 &&
          /'other.mem' is refused: it has the format version 2/.test(refused.text) &&
          (await storedResults(page)) === 1,
          `an uploaded memory file is the memory (${uploadedCount} result); a damaged one is refused ("${refused.text}")`);
    await context.close();
  }

  // ---- The movie between two tabs, the storage refusal, a first key far ahead -----------
  {
    const movie = (records) => {
      const bytes = Buffer.alloc(records.length * 5);
      records.forEach(([key, tick], i) => { bytes[i * 5] = key; bytes.writeInt32LE(tick, i * 5 + 1); });
      return bytes;
    };
    const context = await browser.newContext();
    const [a, b] = [await context.newPage(), await context.newPage()];
    for (const p of [a, b]) { await p.goto(url); await ready(p); }
    const far = movie([[0, 2000], [12, 2100]]);  // the first key 100 s after Play
    await a.setInputFiles("#movie-file", { name: "far.dat", mimeType: "application/octet-stream", buffer: far });
    await b.waitForFunction(() => /Another tab of this page stored a movie/.test(document.getElementById("status").textContent),
                            null, { timeout: 5000 });
    const bHas = await b.evaluate(() => btoa(String.fromCharCode(...Module.FS.readFile("/TRELANmv.dat"))));
    await b.click("#cmd-record");
    const question = await closeBox(b, "#box-no");
    await b.waitForTimeout(300);
    const kept = await b.evaluate(() => ({ stored: localStorage.getItem("trelan.movie"),
                                           recording: document.getElementById("cmd-record").getAttribute("aria-pressed") }));
    check(bHas === far.toString("base64") && /Another tab of this page stored a movie/.test(question.text) &&
          kept.stored === far.toString("base64") && kept.recording === "false",
          `the other tab takes the stored movie over and Record asks first ("${question.text}"); No keeps it`);

    await a.click("#cmd-play");
    await a.waitForFunction(() => /^Movie at \d\d:\d\d:\d\d - TRELAN +Demo$/.test(document.title), null, { timeout: 4000 })
      .then(() => check(true, "a movie whose first key lies far ahead says when it begins in the title"),
            () => check(false, "a movie whose first key lies far ahead says when it begins in the title"));
    await a.click("#cmd-play");
    await a.waitForFunction(() => /^TRELAN +Demo$/.test(document.title), null, { timeout: 4000 });

    // The browser's storage refuses the movie: the refusal stays readable beside the load.
    // Every write to local storage fails as a full storage fails it; the other tab keeps its
    // movie and hears of no new one.
    await a.evaluate(() => {
      window.realSetItem = Storage.prototype.setItem;
      window.refusedWrites = 0;
      Storage.prototype.setItem = function () {
        ++window.refusedWrites;
        throw new DOMException("the quota has been exceeded", "QuotaExceededError");
      };
    });
    const short = movie([[0, 20], [12, 40]]);
    await a.setInputFiles("#movie-file", { name: "short.dat", mimeType: "application/octet-stream", buffer: short });
    await closeBox(a, "#box-yes");  // in place of the far movie
    await a.waitForFunction(() => /Movie loaded/.test(document.getElementById("status").textContent), null, { timeout: 4000 });
    await a.waitForTimeout(1500);
    const refusal = await a.evaluate(() => ({
      line: document.getElementById("status").textContent,
      refused: window.refusedWrites,
      stored: localStorage.getItem("trelan.movie"),
      file: btoa(String.fromCharCode(...Module.FS.readFile("/TRELANmv.dat"))),
    }));
    const bStatus = await b.textContent("#status");
    check(refusal.refused > 0 && /^Movie loaded for this page only: 2 keys; /.test(refusal.line) &&
          /storage for this page is full/.test(refusal.line) && refusal.stored === far.toString("base64") &&
          refusal.file === short.toString("base64") && !/short|2 keys/.test(bStatus),
          `a movie the storage refuses (${refusal.refused} refused writes) is played from this page only, ` +
          `and the refusal stays in the line: "${refusal.line}"`);
    await a.evaluate(() => { Storage.prototype.setItem = window.realSetItem; });
    await context.close();
  }

  // ---- Cable scenarios: a file and the shipped examples, as the window opens them ----------
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);
    const examples = await page.evaluate(() =>
      [...document.querySelectorAll("#scenario-examples option")].map((o) => o.value).filter((v) => v));
    const shipped = readdirSync(new URL("../../data/scenarios/", import.meta.url)).filter((f) => f.endsWith(".toml")).sort();
    check(JSON.stringify(examples) === JSON.stringify(shipped),
          `the examples are the shipped scenarios (${examples.length} of ${shipped.length})`);

    // An example: its notes in a box, its title in the page's title, its cable in the readings.
    await page.selectOption("#scenario-examples", "foreign-voltage.toml");
    const notes = await closeBox(page);
    const title = await page.title();
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
    await page.click('[data-key="0"]');
    await page.waitForFunction(`(${displayLit})()`, null, { timeout: 4000 });
    await keys(page, 1500, "Enter", "Enter", 1000, "F4", 3000);
    // Below the status bar's nine rows of date and time, the summary of the three pairs.
    const belowClock = () => page.evaluate(() => {
      const d = document.getElementById("display").getContext("2d").getImageData(0, 9, 320, 231).data;
      let s = "";
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return btoa(s);
    });
    const inBrowser = Buffer.from(await belowClock(), "base64");
    const runScript = (name, lines) => {
      writeFileSync(path.join(work, `${name}.script`), lines.join("\n") + "\n");
      const run = spawnSync(path.resolve(nativeRunner), ["--headless", `${name}.script`], { cwd: work, encoding: "utf8" });
      return run.status === 0 ? decodePng(readFileSync(path.join(work, `${name}.png`))).rgb.subarray(9 * 320 * 3) : null;
    };
    const summary = ["key POWER", "wait 1500", "key ENTER ENTER", "wait 1000", "key F4", "wait 3000"];
    const scenarioFile = new URL("../../data/scenarios/foreign-voltage.toml", import.meta.url).pathname;
    const onScenario = runScript("scenario", [`scenario ${scenarioFile}`, ...summary, "shot scenario.png"]);
    const onDemo = runScript("demo", [...summary, "shot demo.png"]);
    let firstRow = -1;
    if (onScenario) for (let i = 0; i < inBrowser.length && firstRow < 0; ++i) if (inBrowser[i] !== onScenario[i]) firstRow = 9 + ((i / 960) | 0);
    if (firstRow >= 0) writeFileSync(path.join(work, "scenario-browser.rgb"), inBrowser);
    check(notes.title === "Foreign voltage on the pair" && /wire a carries 60 V DC/.test(notes.text) &&
          /^Foreign voltage on the pair - TRELAN +Demo$/.test(title) && onScenario !== null && onDemo !== null &&
          inBrowser.equals(onScenario) && !onScenario.equals(onDemo),
          `an example: its notes in a box, "${title}", and the voltage summary the runner shows on its cable ` +
          `(${firstRow < 0 ? "same pixels" : `other pixels from row ${firstRow}`})`);

    // A file of one's own: a refused one names the line and keeps the scenario; Demo readings.
    await page.setInputFiles("#scenario-file", { name: "mine.toml", mimeType: "application/toml",
                                                 buffer: Buffer.from("title = \"Mine\"\n[cable]\nlength_m = \"long\"\n") });
    const refused = await closeBox(page);
    const kept = await page.title();
    await page.setInputFiles("#scenario-file", { name: "mine.toml", mimeType: "application/toml",
                                                 buffer: Buffer.from("title = \"Mine\"\n[cable]\nlength_m = 900.0\n") });
    await page.waitForTimeout(300);
    const mine = { title: await page.title(), status: await page.textContent("#status"),
                   box: await page.evaluate(() => document.getElementById("box").open) };
    await page.click("#cmd-scenario-none");
    const demo = { title: await page.title(), status: await page.textContent("#status") };
    check(refused.title === "Scenario" && /^The scenario is refused:\nmine\.toml:3:/.test(refused.text) &&
          kept === title && /^Mine - TRELAN +Demo$/.test(mine.title) && /Scenario 'mine.toml' in use/.test(mine.status) &&
          !mine.box && /^TRELAN +Demo$/.test(demo.title) && /Demo readings; no scenario in use/.test(demo.status),
          `a scenario file: refused with its line ("${refused.text.replace(/\n/g, " ")}"), then taken ` +
          `("${mine.title}"); Demo readings again ("${demo.title}")`);
    await context.close();

    // The file readers are loaded when a scenario or a lesson is first opened: missing or
    // damaged, the box says which file and what to do, and the instrument stays as it was.
    for (const [name, bytes, says, open] of [
      ["trelan-readers.wasm", null, "(trelan-readers.wasm) is missing on the server", "scenario"],
      ["trelan-readers.wasm", Buffer.from("<html>not found</html>"), "(trelan-readers.wasm) is damaged", "scenario"],
      ["trelan-readers.js", null, "(trelan-readers.js) is missing on the server", "lesson"]]) {
      const { page: p, pageErrors, close } = await openBroken(name, bytes);
      await ready(p);
      if (open === "scenario") await p.selectOption("#scenario-examples", "foreign-voltage.toml");
      else await p.selectOption("#lesson-examples", "01-switching-on.script");
      const box = await closeBox(p);
      const after = { title: await p.title(), strip: await p.isHidden("#lesson-strip") };
      check(box.title === (open === "scenario" ? "Scenario" : "Lesson") && box.text.includes(says) &&
            /Copy all the page's files to the server again/.test(box.text) && /^TRELAN +Demo$/.test(after.title) &&
            after.strip && pageErrors.length === 0,
            `${name} ${bytes === null ? "missing" : "damaged"}, a ${open} opened: "${box.text}" ${pageErrors.join("; ")}`);
      await close();
    }
  }

  // ---- Lessons: a shipped one plays with its caption, keys and cable; a bad one is refused --
  {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);
    const listed = await page.evaluate(() =>
      [...document.querySelectorAll("#lesson-examples option")].map((o) => o.value).filter((v) => v));
    const shipped = readdirSync(new URL("../../data/lessons/", import.meta.url)).filter((f) => f.endsWith(".script")).sort();
    check(JSON.stringify(listed) === JSON.stringify(shipped),
          `the lessons listed are the shipped ones (${listed.length} of ${shipped.length})`);

    // Lesson 1: its caption at 0.5 s, POWER then, the main menu from 2.5 s, DOWN at 5.5 s.
    const screen = () => page.textContent("#screen-text");
    const stripLit = () => page.evaluate(() => {
      const c = document.getElementById("caption-strip");
      const d = c.getContext("2d").getImageData(0, 15, c.width, c.height - 15).data;
      let lit = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2]) ++lit;
      return lit;
    });
    await page.selectOption("#lesson-examples", "01-switching-on.script");
    await page.waitForFunction(() => document.getElementById("lesson-caption").textContent !== "", null, { timeout: 3000 });
    const first = { caption: await page.textContent("#lesson-caption"), title: await page.title(),
                    shown: await page.isVisible("#caption-strip"), lit: await stripLit() };
    await page.waitForFunction(() => /MAIN MENU/.test(document.getElementById("screen-text").textContent), null, { timeout: 5000 });
    // The trainee's keys go nowhere while the lesson plays: ENTER would open the first item.
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
    await keys(page, "Enter", 600);
    const ignored = await screen();
    await page.waitForFunction(() => /arrow keys/.test(document.getElementById("lesson-caption").textContent), null, { timeout: 6000 });
    const second = await page.textContent("#lesson-caption");
    await page.click("#cmd-lesson-stop");
    const stopped = { title: await page.title(), hidden: await page.isHidden("#lesson-strip"),
                      caption: await page.textContent("#lesson-caption") };
    // The lesson's DOWN has moved the bar; UP and ENTER open the first item.
    await keys(page, "ArrowUp", 300, "Enter", 1500);
    const after = await screen();
    check(first.caption === "POWER switches the instrument on. The start-up picture shows while it tests itself." &&
          /^Lesson 01-switching-on\.script - TRELAN +Demo$/.test(first.title) && first.shown && first.lit > 100,
          `a shipped lesson: its caption below the display (${first.lit} pixels of text on the strip), "${first.title}"`);
    check(/MAIN MENU/.test(ignored) && !/DISTURBING VOLTAGE/.test(ignored) && /arrow keys move the bar/.test(second),
          "the lesson's keys lead to the main menu, the page's keys are ignored meanwhile, the next caption follows");
    check(/^Healthy cable - TRELAN +Demo$/.test(stopped.title) && stopped.hidden && stopped.caption === "" &&
          /DISTURBING VOLTAGE/.test(after),
          `stopped: the lesson's scenario stays ("${stopped.title}"), the caption goes, the keys are the trainee's again`);

    // A lesson of one's own with a bad line: refused with the line, nothing starts.
    await page.setInputFiles("#lesson-file", { name: "mine.script", mimeType: "text/plain",
                                               buffer: Buffer.from("key POWER\nwait 1000\ncaption Ωmega ☃\n") });
    const refused = await closeBox(page);
    check(refused.title === "Lesson" && /^The lesson is refused:\nmine\.script: line 3: /.test(refused.text) &&
          await page.isHidden("#lesson-strip") && !/Lesson/.test(await page.title()),
          `a bad lesson is refused with its line ("${refused.text.replace(/\n/g, " ")}")`);
    await context.close();
  }

  // ---- Phones: the whole face, nothing sideways, touch ----------------------------------
  for (const [width, height, scale] of [[320, 568, 2], [393, 851, 2.75], [851, 393, 2.75]]) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                               isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);
    await page.tap('[data-key="0"]');
    await page.waitForFunction(`(${displayLit})()`, null, { timeout: 4000 });
    await page.waitForTimeout(1200);
    const fits = () => page.evaluate(() => {
      const face = document.getElementById("face-box").getBoundingClientRect();
      const html = document.documentElement;
      return { sideways: html.scrollWidth - html.clientWidth, right: face.right, bottom: face.bottom,
               width: html.clientWidth, height: innerHeight, faceWidth: face.width };
    });
    const f = await fits();
    const shot = path.join(work, `face-${width}x${height}.png`);
    await page.screenshot({ path: shot });
    check(f.sideways === 0 && f.right <= f.width && f.bottom <= f.height && f.faceWidth >= 0.5 * Math.min(width, 340),
          `${width} × ${height}: the whole face (${f.faceWidth.toFixed(0)} px wide, to ${f.bottom.toFixed(0)} of ${f.height}), ` +
          `no sideways scroll (shot ${path.basename(shot)})`);
    // The command menu and the enlarged display fit as well.
    if (await page.isVisible("#menu-toggle")) await page.tap("#menu-toggle");
    await page.tap("#cmd-display");
    await page.waitForTimeout(200);
    const zoom = await page.evaluate(() => {
      const r = document.getElementById("zoom-display").getBoundingClientRect();
      const html = document.documentElement;
      return { sideways: html.scrollWidth - html.clientWidth, right: r.right, width: html.clientWidth,
               perPixel: r.width * devicePixelRatio / 320 };
    });
    await page.screenshot({ path: path.join(work, `menu-zoom-${width}x${height}.png`), fullPage: true });
    check(zoom.sideways === 0 && zoom.right <= zoom.width && Number.isInteger(Math.round(zoom.perPixel * 1000) / 1000) &&
          zoom.perPixel >= 1,
          `${width} × ${height}: menu open and the enlarged display at ${zoom.perPixel.toFixed(2)} screen pixels ` +
          `a display pixel, no sideways scroll`);
    // A touch the browser takes over (pointercancel) leaves no key held.
    const stuck = await page.evaluate(() => {
      const key = document.querySelector('[data-key="13"]');
      const opts = { pointerId: 7, pointerType: "touch", bubbles: true, isPrimary: true, button: 0 };
      key.dispatchEvent(new PointerEvent("pointerdown", opts));
      const down = key.classList.contains("down");
      key.dispatchEvent(new PointerEvent("pointercancel", opts));
      return { down, after: key.classList.contains("down"),
               touchAction: getComputedStyle(key).touchAction };
    });
    check(stuck.down && !stuck.after && stuck.touchAction === "none",
          `${width} × ${height}: touch-action ${stuck.touchAction}; pointercancel releases a held key`);
    await context.close();
  }

  // ---- Offline: opened once, then started with the server gone ---------------------------
  {
    const own = await serve(site, 0);
    const ownPort = own.address().port;
    const ownUrl = `http://127.0.0.1:${ownPort}/`;
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(ownUrl);
    await ready(page);
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 5000 })
      .catch(() => page.reload().then(() => ready(page)));
    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    own.closeAllConnections();
    await new Promise((r) => own.close(r));
    const gone = await new Promise((resolve) => {
      const socket = connect(ownPort, "127.0.0.1");
      socket.on("connect", () => { socket.destroy(); resolve("the server answers"); });
      socket.on("error", (e) => resolve(e.code));
    });
    await page.reload();
    await ready(page);
    await page.click('[data-key="0"]');
    await page.waitForFunction(`(${displayLit})()`, null, { timeout: 4000 });
    check(manifest.icons.some((i) => i.src === "icon.svg") && manifest.start_url === "./",
          "the manifest names the start page and the icon");
    check(gone === "ECONNREFUSED", `with the server stopped (a connection: ${gone}) the page reloads ` +
          "from its cache and powers on");
    await context.close();
  }
} catch (e) {
  check(false, `the test stopped: ${e.stack}`);
} finally {
  await browser.close();
  server.close();
}
if (!failed()) rmSync(work, { recursive: true, force: true });
else console.log(`the test's files are kept in ${work}`);
exitWithOutcome();
