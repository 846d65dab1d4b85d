// language_test.mjs: the page in the browser's language, in headless chromium: English,
// German, Russian and Italian browsers get the commands, names, boxes and messages in their
// language and <html lang> set to it, a browser whose first language the page lacks gets the
// next it has while the instrument keeps its own language, after start no text of the page is
// outside the table (the instrument's legends and shipped file names apart), and a missing
// program is named in the loading box, where every failure sentence fits. Shots of each
// language go into SHOT_FOLDER when one is given.
// Leans on harness.mjs (playwright-core, chromium), web/serve.mjs and web/page_texts.js.
// usage: node language_test.mjs SITE_FOLDER [SHOT_FOLDER]
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { serve } from "../../web/serve.mjs";
import { check, exitWithOutcome, chromiumOptions, playwrightChromium } from "./harness.mjs";

const chromium = playwrightChromium();

const [site, shots] = process.argv.slice(2);
if (!site) {
  console.error("usage: node language_test.mjs SITE_FOLDER [SHOT_FOLDER]");
  process.exit(2);
}

const { executablePath, args } = chromiumOptions();
const work = mkdtempSync(path.join(tmpdir(), "trelan-language-test-"));
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;

// What each browser language must show, written out here rather than read from the table:
// the Play command, the memory line, the face's accessible name, the box of Movie › Play
// without a movie (its words come from the instrument's host code), the status of Scenario ›
// Demo readings, of an example scenario and of a shipped lesson playing and stopped.
const kLanguages = [
  { locale: "en-GB", lang: "en", play: "Play", memory: "The instrument's memory lasts until the page is closed.",
    face: "TRELAN front panel", box: ["Warning", "Movie not found.", "OK"], demo: "Demo readings; no scenario in use",
    about: "About", aboutStarts: "TRELAN\n\nFault Locator Bridge\n\nDemo program\n\nVersion: ",
    scenario: "Scenario 'foreign-voltage.toml' in use", lesson: "Lesson '01-switching-on.script' playing",
    lessonStopped: "Lesson stopped", lessonTitle: "Lesson 01-switching-on.script - TRELAN" },
  { locale: "de-DE", lang: "de", play: "Abspielen", memory: "Der Speicher des Geräts bleibt erhalten, bis die Seite geschlossen wird.",
    face: "TRELAN-Frontplatte", box: ["Warnung", "Film nicht gefunden.", "OK"], demo: "Demo-Messwerte; kein Szenario in Gebrauch",
    about: "Über", aboutStarts: "TRELAN\n\nFehlerortungsmessbrücke\n\nDemoprogramm\n\nVersion: ",
    scenario: "Szenario „foreign-voltage.toml“ in Gebrauch", lesson: "Lektion „01-switching-on.script“ läuft",
    lessonStopped: "Lektion angehalten", lessonTitle: "Lektion 01-switching-on.script - TRELAN" },
  { locale: "ru-RU", lang: "ru", play: "Воспроизвести", memory: "Память прибора сохраняется, пока страница не закрыта.",
    face: "Передняя панель TRELAN", box: ["Предупреждение", "Ролик не найден.", "ОК"],
    demo: "Демонстрационные показания; сценарий не используется",
    about: "О программе", aboutStarts: "TRELAN\n\nМост для определения места повреждения\n\nДемонстрационная программа\n\nВерсия: ",
    scenario: "Используется сценарий «foreign-voltage.toml»", lesson: "Идёт урок «01-switching-on.script»",
    lessonStopped: "Урок остановлен", lessonTitle: "Урок 01-switching-on.script - TRELAN" },
  { locale: "it-IT", lang: "it", play: "Riproduci", memory: "La memoria dello strumento dura finché la pagina non viene chiusa.",
    face: "Pannello frontale TRELAN", box: ["Avviso", "Filmato non trovato.", "OK"], demo: "Letture dimostrative; nessuno scenario in uso",
    about: "Informazioni", aboutStarts: "TRELAN\n\nPonte per la localizzazione dei guasti\n\nProgramma dimostrativo\n\nVersione: ",
    scenario: "Scenario «foreign-voltage.toml» in uso", lesson: "Lezione «01-switching-on.script» in riproduzione",
    lessonStopped: "Lezione fermata", lessonTitle: "Lezione 01-switching-on.script - TRELAN" },
];

// Every text node and accessible name of the page that is not the table's in the page's
// language: inside the keys only the instrument's legends, in the face's art its printing, in
// the examples the shipped files' names; the display's own text is the instrument's.
const strayTexts = () => {
  const texts = window.TrelanPageTexts;
  const language = texts.language;
  const patterns = Object.values(texts.texts).map((e) => e[language])
    // A message of blanks and punctuation alone would match anything.
    .filter((p) => /\p{L}/u.test(p.replace(/%[1-9]/g, "")))
    // document.title gives runs of blanks as one.
    .map((p) => new RegExp("^" + p.split(/%[1-9]/).map((s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")
      .replace(/ {2,}/g, " +")).join("[\\s\\S]+") + "$"));
  const fromTable = (s) => patterns.some((re) => re.test(s));
  const legends = new Set();
  for (let k = 0; k < 17; ++k)
    for (const which of [0, 1]) legends.add(Module.UTF8ToString(Module._trelan_key_legend(k, which)));
  const printing = new Set(["MAINS", "CHARGE", "FAULT LOCATOR BRIDGE", "TRELAN"]);
  const files = new Set([...(window.TrelanScenarios || []), ...(window.TrelanLessons || [])]
    .map((f) => f.file.replace(/\.(toml|script)$/, "")));
  const stray = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    const s = n.textContent.trim();
    const e = n.parentElement;
    if (s === "" || e.closest("script, style, noscript, #screen-text")) continue;
    if (e.closest("#keys") ? legends.has(s) : e.closest("#face-art") ? printing.has(s)
        : e.closest("option") && e.closest("option").value !== "" ? files.has(s) : fromTable(s)) continue;
    stray.push(s);
  }
  for (const e of document.querySelectorAll("[aria-label], [aria-description], [title], [alt], [placeholder]")) {
    for (const name of ["aria-label", "aria-description", "title", "alt", "placeholder"]) {
      const s = e.getAttribute(name);
      if (s === null || e.closest("#face-art")) continue;
      // A key is named by its legends, a soft key with its label on the display after them.
      if (e.closest("#keys") ? [...legends].some((l) => l !== "" && s.startsWith(l)) : fromTable(s)) continue;
      stray.push(`${name}=${s}`);
    }
  }
  if (!fromTable(document.title)) stray.push(`title=${document.title}`);
  return stray;
};

const browser = await chromium.launch({ executablePath, args, headless: true });
const ready = (page) => page.waitForFunction(() => window.Module && Module.trelan && Module.trelan.ready,
                                             null, { polling: 20, timeout: 15000 });
try {
  for (const want of kLanguages) {
    const context = await browser.newContext({ locale: want.locale, viewport: { width: 1100, height: 620 } });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    await page.goto(url);
    await ready(page);
    const cdp = await context.newCDPSession(page);
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    const named = (role, name) => nodes.some((n) => !n.ignored && n.role?.value === role && n.name?.value === name);
    const shown = await page.evaluate(() => ({
      lang: document.documentElement.lang, title: document.title,
      play: document.getElementById("cmd-play").textContent,
      memory: document.getElementById("memory-line").textContent,
    }));
    const stray = await page.evaluate(strayTexts);
    check(shown.lang === want.lang && /^TRELAN +\S/.test(shown.title) && shown.play === want.play &&
          shown.memory === want.memory && named("group", want.face) && stray.length === 0,
          `${want.locale}: <html lang="${shown.lang}">, "${shown.play}", the memory line, the face named ` +
          `"${want.face}", nothing outside the table (${stray.join(" | ") || "none"})`);
    if (shots) await page.screenshot({ path: path.join(shots, `page-${want.lang}.png`) });

    // The About box, and then Movie › Play without a movie: the instrument's host code asks
    // the page for the box's words.
    await page.click("#cmd-about");
    await page.waitForSelector("#box[open]");
    const about = await page.evaluate(() => ({ title: document.getElementById("box-title").textContent,
                                               text: document.getElementById("box-text").textContent }));
    const strayInBox = await page.evaluate(strayTexts);
    if (shots) await page.screenshot({ path: path.join(shots, `page-${want.lang}-about.png`) });
    await page.click("#box-ok");
    await page.click("#cmd-delete");
    await page.waitForTimeout(200);
    await page.click("#cmd-play");
    await page.waitForSelector("#box[open]", { timeout: 5000 });
    const box = await page.evaluate(() => [document.getElementById("box-title").textContent,
                                           document.getElementById("box-text").textContent,
                                           document.getElementById("box-ok").textContent]);
    await page.click("#box-ok");
    await page.click("#cmd-scenario-none");
    const demo = await page.textContent("#status");
    await page.selectOption("#scenario-examples", "foreign-voltage.toml");
    await page.waitForSelector("#box[open]", { timeout: 5000 });
    await page.click("#box-ok");
    const scenario = await page.textContent("#status");
    await page.selectOption("#lesson-examples", "01-switching-on.script");
    await page.waitForFunction(() => !document.getElementById("lesson-strip").hidden, null, { timeout: 5000 });
    const lesson = [await page.textContent("#status"), await page.title()];
    await page.click("#cmd-lesson-stop");
    const lessonStopped = await page.textContent("#status");
    check(about.title === want.about && about.text.startsWith(want.aboutStarts) && strayInBox.length === 0 &&
          JSON.stringify(box) === JSON.stringify(want.box) && demo === want.demo && scenario === want.scenario &&
          lesson[0] === want.lesson && lesson[1].startsWith(want.lessonTitle) &&
          lessonStopped === want.lessonStopped && errors.length === 0,
          `${want.locale}: the About box, the instrument's "${box.join(" / ")}" box, "${demo}", "${scenario}", ` +
          `"${lesson.join('", "')}", "${lessonStopped}" in the page's language ` +
          `(${[...strayInBox, ...errors].join(" | ") || "nothing else"})`);

    // The folded menu of a phone, where long words have the least room.
    if (shots) {
      await page.setViewportSize({ width: 360, height: 740 });
      await page.click("#menu-toggle");
      await page.screenshot({ path: path.join(shots, `page-${want.lang}-narrow.png`), fullPage: true });
    }
    await context.close();
  }

  // The program missing on the server: the loading box names it in the page's language, and
  // the longest of its failure sentences fits the box in every language.
  const bare = path.join(work, "site-without-wasm");
  mkdirSync(bare);
  for (const f of readdirSync(site)) if (f !== "trelan-web.wasm") copyFileSync(path.join(site, f), path.join(bare, f));
  const bareServer = await serve(bare, 0);
  try {
    const missing = { en: "The instrument's program (trelan-web.wasm) is missing on the server.",
                      de: "Das Programm des Geräts (trelan-web.wasm) fehlt auf dem Server.",
                      ru: "Программа прибора (trelan-web.wasm) отсутствует на сервере.",
                      it: "Il programma dello strumento (trelan-web.wasm) manca sul server." };
    for (const want of kLanguages) {
      const context = await browser.newContext({ locale: want.locale });
      const page = await context.newPage();
      await page.goto(`http://127.0.0.1:${bareServer.address().port}/`);
      await page.waitForSelector("#loading.error", { timeout: 10000 });
      const shown = await page.textContent("#loading-text");
      if (shots) await page.screenshot({ path: path.join(shots, `page-${want.lang}-missing.png`) });
      const longest = await page.evaluate(() => {
        const t = window.TrelanPageTexts;
        const sentences = ["loadNoAnswer", "loadNoNetwork", "loadDamaged", "loadRefused"]
          .map((id) => t.text("twoSentences", t.text(id, 503), t.text(id === "loadDamaged" ? "copyAgain" : "reloadToRetry")));
        const box = document.getElementById("loading");
        let worst = 0;
        for (const s of sentences) {
          document.getElementById("loading-text").textContent = s;
          worst = Math.max(worst, box.scrollHeight - box.clientHeight, box.scrollWidth - box.clientWidth);
        }
        return worst;
      });
      check(shown.startsWith(missing[want.lang]) && longest <= 0,
            `${want.locale}: a missing program is named in the page's language, every failure fits the ` +
            `loading box (${shown}; overflow ${longest} px)`);
      await context.close();
    }
  } finally {
    bareServer.close();
  }

  // A browser whose first language the page lacks: the page takes the next one it has, the
  // instrument its first power-on language from the first (French: English).
  {
    const context = await browser.newContext({ locale: "fr-FR" });
    await context.addInitScript(() => {
      Object.defineProperty(Navigator.prototype, "languages", { get: () => ["fr-FR", "ru-RU", "de-DE"] });
    });
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);
    await page.keyboard.press("F12");
    await page.waitForFunction(() => /MAIN MENU/.test(document.getElementById("screen-text").textContent),
                               null, { timeout: 5000 }).catch(() => {});
    const seen = await page.evaluate(() => ({ lang: document.documentElement.lang,
                                              play: document.getElementById("cmd-play").textContent,
                                              screen: document.getElementById("screen-text").textContent }));
    check(seen.lang === "ru" && seen.play === "Воспроизвести" && /MAIN MENU/.test(seen.screen),
          `French, Russian, German: the page in Russian ("${seen.play}"), the instrument in its own ` +
          `language (${seen.screen.slice(0, 40)}…)`);
    await context.close();
    const french = await browser.newContext({ locale: "fr-FR" });
    const other = await french.newPage();
    await other.goto(url);
    await ready(other);
    const lang = await other.evaluate(() => document.documentElement.lang + " " + document.getElementById("cmd-play").textContent);
    check(lang === "en Play", `a French browser alone gets the English page (${lang})`);
    await french.close();
  }
} catch (e) {
  check(false, e.stack || e);
} finally {
  server.close();
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
exitWithOutcome();
