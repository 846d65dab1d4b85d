// pack_scenarios.mjs: the shipped cable scenarios (or, with --as, the shipped lessons) as one
// script of the browser edition, each file's name and text as it is. Leans on node only.
// usage: node pack_scenarios.mjs [--as GLOBAL] OUT.js FILE...
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

let args = process.argv.slice(2);
let global = "TrelanScenarios";
if (args[0] === "--as") {
  global = args[1];
  args = args.slice(2);
}
const [out, ...files] = args;
if (!out || !/^[A-Za-z]+$/.test(global || "")) {
  console.error("usage: node pack_scenarios.mjs [--as GLOBAL] OUT.js FILE...");
  process.exit(2);
}
const examples = files.map((f) => ({ file: path.basename(f), text: readFileSync(f, "utf8") }));
examples.sort((a, b) => (a.file < b.file ? -1 : a.file > b.file ? 1 : 0));
writeFileSync(out, "// Shipped files of the page, packed at build time as they are.\n" +
              `window.${global} = ${JSON.stringify(examples, null, 1)};\n`);
