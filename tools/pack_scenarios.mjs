// pack_scenarios.mjs: the shipped cable scenarios as one script of the browser edition, each
// file's name and text as it is, for the page's Scenario › Examples. Leans on node only.
// usage: node pack_scenarios.mjs OUT.js SCENARIO.toml...
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

const [out, ...files] = process.argv.slice(2);
if (!out) {
  console.error("usage: node pack_scenarios.mjs OUT.js SCENARIO.toml...");
  process.exit(2);
}
const examples = files.map((f) => ({ file: path.basename(f), text: readFileSync(f, "utf8") }));
examples.sort((a, b) => (a.file < b.file ? -1 : a.file > b.file ? 1 : 0));
writeFileSync(out, "// The shipped cable scenarios, packed at build time from their files.\n" +
              `window.TrelanScenarios = ${JSON.stringify(examples, null, 1)};\n`);
