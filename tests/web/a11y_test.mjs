// a11y_test.mjs: the browser edition as a screen reader meets it, read from headless chromium's
// accessibility tree: the seventeen keys as named buttons with their PC keys, the display's
// text in a polite live region after POWER and after ENTER, a soft key named by its label, a
// key pressed through a click without a pointer, keyboard focus drawn, and the face under
// `prefers-contrast: more` (a shot of it into SHOT_FOLDER when one is given).
// Leans on harness.mjs (playwright-core, chromium) and web/serve.mjs.
// usage: node a11y_test.mjs SITE_FOLDER [SHOT_FOLDER]
import path from "node:path";
import { serve } from "../../web/serve.mjs";
import { check, exitWithOutcome, chromiumOptions, playwrightChromium } from "./harness.mjs";

const chromium = playwrightChromium();

const [site, shots] = process.argv.slice(2);
if (!site) {
  console.error("usage: node a11y_test.mjs SITE_FOLDER [SHOT_FOLDER]");
  process.exit(2);
}

const { executablePath, args } = chromiumOptions();
const browser = await chromium.launch({ executablePath, args, headless: true });
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;

// The whole tree as chromium gives it to assistive technology, with each node's children.
async function axTree(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const value = (v) => (v && v.value !== undefined ? String(v.value) : "");
  const prop = (n, name) => value((n.properties || []).find((p) => p.name === name)?.value);
  const text = (n) => {
    if (n.ignored) return (n.childIds || []).map((c) => text(byId.get(c))).join("");
    if (value(n.role) === "StaticText") return value(n.name) + "\n";
    return (n.childIds || []).map((c) => byId.get(c)).filter(Boolean).map(text).join("");
  };
  return { nodes: nodes.filter((n) => !n.ignored), value, prop, text };
}
const buttonsIn = (tree) => tree.nodes.filter((n) => tree.value(n.role) === "button")
  .map((n) => tree.value(n.name));
function region(tree) {
  const n = tree.nodes.find((m) => tree.value(m.role) === "region" && tree.value(m.name) === "Display text");
  return n ? { live: tree.prop(n, "live"), atomic: tree.prop(n, "atomic"), text: tree.text(n) } : null;
}
// Polls the tree until the display region holds `want` (a string it contains) or time is up.
async function regionWith(cdp, want, ms = 5000) {
  const until = Date.now() + ms;
  let r = null;
  do {
    r = region(await axTree(cdp));
    if (r && r.text.includes(want)) return r;
    await new Promise((done) => setTimeout(done, 100));
  } while (Date.now() < until);
  return r;
}

try {
  const context = await browser.newContext({ locale: "en-GB" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.trelan && Module.trelan.ready, null,
                             { polling: 20, timeout: 15000 });
  const cdp = await context.newCDPSession(page);

  // ---- The keys and the dark display ------------------------------------------------------
  let tree = await axTree(cdp);
  const names = buttonsIn(tree);
  const want = ["POWER", "F1", "F2", "F3", "F4", "PG UP / 4 ghi", "↑ / 5 jkl", "PG DN / 6 mno", "ESC",
                "← / 7 pqrs", "? / 8 tuv", "→ / 9 wxyz", "ENTER", "DEL", "↓ / 0 ␣", "PRINT SCREEN",
                "START STOP"];
  const keyNames = await page.$$eval("#keys .key", (els) => els.map((e) => e.getAttribute("aria-label")));
  check(keyNames.length === 17 && want.every((w) => names.includes(w)),
        `the 17 keys are buttons named in the tree: ${keyNames.join(" | ")}`);
  // Each key carries the PC keys that press it, as the window's keyboard map has them.
  const kShortcuts = {
    "POWER": "F12", "F1": "F1 1", "F2": "F2 2", "F3": "F3 3", "F4": "F4", "PG UP / 4 ghi": "PageUp 4",
    "↑ / 5 jkl": "ArrowUp 5", "PG DN / 6 mno": "PageDown 6", "ESC": "Escape", "← / 7 pqrs": "ArrowLeft 7",
    "? / 8 tuv": "8 ?", "→ / 9 wxyz": "ArrowRight 9", "ENTER": "Enter", "DEL": "Backspace",
    "↓ / 0 ␣": "ArrowDown 0", "PRINT SCREEN": "C", "START STOP": "S",
  };
  const shortcuts = Object.fromEntries(tree.nodes.filter((n) => tree.value(n.role) === "button")
    .map((n) => [tree.value(n.name), tree.prop(n, "keyshortcuts")]));
  const wrongShortcuts = Object.entries(kShortcuts).filter(([key, want]) => shortcuts[key] !== want)
    .map(([key, want]) => `${key}: ${shortcuts[key]}, want ${want}`);
  check(wrongShortcuts.length === 0, `the 17 keys name their PC keys in the tree (${wrongShortcuts.join("; ") || "all"})`);
  let r = region(tree);
  check(r && r.live === "polite" && r.atomic === "true" && r.text === "",
        `the display's text region is polite and atomic, empty while the instrument is off (${JSON.stringify(r)})`);
  const hidden = await page.$eval("#screen-text", (e) => {
    const box = e.getBoundingClientRect();
    return box.width <= 1 && box.height <= 1;
  });
  check(hidden, "the text region takes no room on the screen");

  // ---- POWER: the main menu is read; ENTER: the new screen --------------------------------
  await page.keyboard.press("F12");
  r = await regionWith(cdp, "MAIN MENU");
  const menu = r ? r.text.split("\n") : [];
  const items = ["MAIN MENU", "CABLE PARAMETER TESTS", "CABLE FAULT LOCATION", "TEST SEQUENCES",
                 "DMM TESTS", "SETTINGS", "DEVICE STATUS"];
  check(items.every((i) => menu.includes(i)) && menu.indexOf("MAIN MENU") < menu.indexOf("CABLE PARAMETER TESTS") &&
        menu.indexOf("CABLE PARAMETER TESTS") < menu.indexOf("DEVICE STATUS"),
        `after POWER the region reads the main menu top to bottom: ${menu.join(" / ")}`);
  await page.keyboard.press("Enter");
  r = await regionWith(cdp, "INSULATION RESISTANCE");
  const sub = r ? r.text.split("\n") : [];
  check(sub.includes("CABLE PARAMETER TESTS") && !sub.includes("MAIN MENU") &&
        sub.indexOf("CABLE PARAMETER TESTS") < sub.indexOf("CAPACITIVE BALANCE"),
        `after ENTER the region reads the new screen alone: ${sub.join(" / ")}`);
  tree = await axTree(cdp);
  check(buttonsIn(tree).includes("F4, CAL") && buttonsIn(tree).includes("F1"),
        `a soft key is named by its label on this screen: ${buttonsIn(tree).filter((n) => /^F\d/.test(n)).join(" | ")}`);

  // ---- A press through the accessibility action -------------------------------------------
  // A screen reader's press is a click without a pointer; ESC so pressed goes back.
  await page.$eval('#keys .key[aria-label="ESC"]', (e) => e.click());
  r = await regionWith(cdp, "MAIN MENU");
  check(r && r.text.includes("MAIN MENU") && !r.text.includes("CAPACITIVE BALANCE"),
        "ESC pressed by a click without a pointer returns to the main menu");

  // ---- Keyboard focus ----------------------------------------------------------------------
  await page.keyboard.press("Tab");
  const focus = await page.evaluate(() => {
    const e = document.activeElement;
    const s = getComputedStyle(e);
    return { id: e.id, style: s.outlineStyle, width: parseFloat(s.outlineWidth) };
  });
  check(focus.id !== "" && focus.style !== "none" && focus.width >= 2,
        `Tab lands on a command with a visible focus ring (${JSON.stringify(focus)})`);
  check(errors.length === 0, `no page errors ${errors.join("; ")}`);

  // ---- More contrast ------------------------------------------------------------------------
  const capStyle = () => page.evaluate(() => {
    const cap = (label) => getComputedStyle(document.querySelector(`#keys .key[aria-label="${label}"] .cap`));
    const sub = getComputedStyle(document.querySelector('#keys .key[aria-label="F2"] .sub'));
    const body = document.querySelector("#face-art > rect:nth-of-type(2)");
    return { f1: cap("F1").backgroundImage + " " + cap("F1").backgroundColor, f1Shadow: cap("F1").boxShadow,
             power: cap("POWER").boxShadow, sub: sub.color, subSize: parseFloat(sub.fontSize),
             body: getComputedStyle(body).fill };
  });
  const normal = await capStyle();
  await cdp.send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-contrast", value: "more" }] });
  const more = await capStyle();
  check(/none rgb\(0, 0, 0\)/.test(more.f1) && /rgb\(255, 255, 255\)/.test(more.f1Shadow) &&
        /rgb\(255, 212, 0\)/.test(more.power) && more.sub === "rgb(255, 212, 0)" &&
        more.subSize > normal.subSize && more.body === "rgb(0, 0, 0)" && normal.body !== more.body,
        `prefers-contrast: more draws flat black caps outlined in white, POWER and the numbers in the accent, larger legends (${JSON.stringify(more)})`);
  if (shots) await page.screenshot({ path: path.join(shots, "page-high-contrast.png") });
  await context.close();
} catch (e) {
  check(false, e.stack || e);
} finally {
  server.close();
  await browser.close();
}
exitWithOutcome();
