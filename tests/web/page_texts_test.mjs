// page_texts_test.mjs: the page's table of texts read as data, without a browser: every
// message in all four languages with the same blanks, the language chosen from the browser's
// list, every id the page's files use in the table, the host's movie messages and the words the
// desktop window also shows as its translations have them, the noscript sentence as the table has it.
// Leans on harness.mjs, web/page_texts.js, web/index.html, web/*.js, src/host, data/translations.
// usage: node page_texts_test.mjs
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import vm from "node:vm";
import { check, exitWithOutcome } from "./harness.mjs";

const root = path.join(path.dirname(new URL(import.meta.url).pathname), "..", "..");
const read = (...parts) => readFileSync(path.join(root, ...parts), "utf8");

// The script as the page runs it, with a browser whose languages are given.
function load(languages) {
  const window = {};
  vm.runInNewContext(read("web", "page_texts.js"), { window, navigator: { languages }, console });
  return window.TrelanPageTexts;
}
const texts = load(["en-GB"]);
const table = texts.texts;
const languages = ["en", "de", "ru", "it"];

// ---- Every message in four languages with the English one's blanks ----------------------
const blanks = (s) => [...s.matchAll(/%[1-9]/g)].map((m) => m[0]).sort().join(",");
const incomplete = [];
for (const [id, entry] of Object.entries(table)) {
  const own = Object.keys(entry).filter((k) => k !== "host");
  if (own.length !== 4 || !languages.every((l) => typeof entry[l] === "string" && entry[l].trim() !== "") ||
      !languages.every((l) => blanks(entry[l]) === blanks(entry.en)))
    incomplete.push(id);
}
check(JSON.stringify(texts.languages) === JSON.stringify(languages) && incomplete.length === 0,
      `every message has en, de, ru, it, none empty, with the English blanks (${incomplete.join(", ") || "all"})`);
// Only a message of blanks and punctuation ("%1 - %2") reads the same in all four.
const untranslated = Object.entries(table).filter(([, e]) => /\p{L}/u.test(e.en.replace(/%[1-9]/g, "")) &&
  e.de === e.en && e.ru === e.en && e.it === e.en).map(([id]) => id);
check(untranslated.length === 0, `no message with words reads the same in all four languages (${untranslated.join(", ")})`);
const latinInRussian = Object.entries(table).filter(([, e]) =>
  /\b(the|and|is|of|page|memory|movie)\b/i.test(e.ru)).map(([id]) => id);
check(latinInRussian.length === 0, `no English words left in the Russian texts (${latinInRussian.join(", ")})`);

// ---- The language from the browser's list ---------------------------------------------
const kChoices = [
  [["de-DE"], "de"], [["ru"], "ru"], [["it-IT", "en-US"], "it"], [["EN-gb"], "en"],
  [["fr-FR", "de-AT"], "de"],   // the first the page has, not the first of the list
  [["pt-BR", "fr"], "en"], [[], "en"], [["ru_RU"], "ru"],
  [["rue"], "en"], [["deu"], "en"], [["i-klingon", "it"], "it"],  // the whole primary subtag
];
const wrong = kChoices.filter(([tags, want]) => texts.chooseLanguage(tags) !== want || load(tags).language !== want);
check(wrong.length === 0, `the page's language is the first of the browser's languages it has, else English ` +
      `(${wrong.map(([t, w]) => `${JSON.stringify(t)} gave ${texts.chooseLanguage(t)}, want ${w}`).join("; ") || kChoices.length + " cases"})`);
const german = load(["de-CH", "en"]);
check(german.text("scenarioInUse", "a.toml") === "Szenario „a.toml“ in Gebrauch" &&
      german.text("loadingKbOf", 12, 340) === "Wird geladen… 12 von 340 KB" &&
      german.hostText("KeyMovie", "Delete existing movie?") === "Vorhandenen Film löschen?" &&
      german.hostText("KeyMovie", "no such message") === "no such message" &&
      german.hostText("Elsewhere", "Warning") === "Warning",
      "a message is filled in the page's language; a host message by its context and English, else as it is");

// ---- The ids the page's files use, all in the table ---------------------------------------
const html = read("web", "index.html");
const used = new Set();
for (const m of html.matchAll(/data-(?:text|label)="([^"]+)"/g)) used.add(m[1]);
for (const file of readdirSync(path.join(root, "web")).filter((f) => f.endsWith(".js"))) {
  const source = read("web", file);
  for (const m of source.matchAll(/\b(?:pageText|reload|copyAgain)\(\s*"([A-Za-z]+)"/g)) used.add(m[1]);
  // pageText(cond ? "a" : cond ? "b" : "c"): every quoted id of a call's choice.
  for (const m of source.matchAll(/\bpageText\(([^()"]*\?[^()]*)\)/g))
    for (const q of m[1].matchAll(/"([A-Za-z]+)"/g)) used.add(q[1]);
}
const unknown = [...used].filter((id) => !(id in table));
check(used.size > 0 && unknown.length === 0, `every id the page uses is in the table (${unknown.join(", ") || used.size + " ids"})`);
const unused = Object.keys(table).filter((id) => !used.has(id) && !table[id].host && id !== "noScript");
check(unused.length === 0, `every message of the table is used by the page (${unused.join(", ") || "all"})`);

// ---- The host's messages: the movie's boxes, as the window words them -----------------------
const hostMessages = new Set();
for (const file of readdirSync(path.join(root, "src", "host")).filter((f) => f.endsWith(".cpp")))
  // A template may be written as several string literals in a row, as C++ joins them.
  for (const m of read("src", "host", file).matchAll(/TRELAN_MESSAGE\("(\w+)",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)/g))
    hostMessages.add(`${m[1]}|${[...m[2].matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((s) => s[1]).join("")}`);
const tableHost = new Set(Object.values(table).filter((e) => e.host).map((e) => `${e.host}|${e.en}`));
const missingHost = [...hostMessages].filter((m) => !tableHost.has(m));
const strayHost = [...tableHost].filter((m) => !hostMessages.has(m));
check(hostMessages.size > 0 && missingHost.length === 0 && strayHost.length === 0,
      `the table holds exactly the host's messages (missing: ${missingHost.join("; ") || "none"}; ` +
      `not in the host: ${strayHost.join("; ") || "none"})`);

// The desktop window's translations: where it shows the same English (its accelerators and
// the dots of "..." left out), the page uses its words.
const unescape = (s) => s.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"')
  .replace(/&apos;/g, "'").replace(/&amp;/g, "&");
const plain = (s) => unescape(s).replace(/&(?=\S)/g, "").replace(/\.\.\.$/, "");
const desktop = new Map();  // English -> language -> set of translations
for (const language of ["de", "ru", "it"]) {
  const ts = read("data", "translations", `trelan_${language}.ts`);
  for (const [message] of ts.matchAll(/<message>[\s\S]*?<\/message>/g)) {
    const m = /<source>([\s\S]*?)<\/source>[\s\S]*<translation[^>]*>([\s\S]*?)<\/translation>/.exec(message);
    if (!m) continue;
    const english = plain(m[1]);
    if (!desktop.has(english)) desktop.set(english, { de: new Set(), ru: new Set(), it: new Set() });
    desktop.get(english)[language].add(plain(m[2]));
  }
}
const shared = Object.entries(table).filter(([, e]) => desktop.has(e.en));
const differing = shared.filter(([, e]) => ["de", "ru", "it"].some((l) => !desktop.get(e.en)[l].has(e[l])))
  .map(([id, e]) => `${id}: ${["de", "ru", "it"].map((l) => `${e[l]} / ${[...desktop.get(e.en)[l]].join(" | ")}`).join("; ")}`);
check(shared.length >= 20 && differing.length === 0,
      `the ${shared.length} messages the window also shows use its translations (${differing.join("; ") || "all"})`);

// ---- The sentence without JavaScript ------------------------------------------------------
const noscript = /<noscript>([\s\S]*?)<\/noscript>/.exec(html);
const sentences = noscript ? Object.fromEntries([...noscript[1].matchAll(/<p lang="(\w+)">([^<]*)<\/p>/g)].map((m) => [m[1], m[2]])) : {};
check(languages.every((l) => sentences[l] === table.noScript[l]) && Object.keys(sentences).length === 4,
      "the noscript box says the table's sentence in each of the four languages");

exitWithOutcome();
