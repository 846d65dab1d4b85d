// asyncify_check.mjs: checks the page's list of functions that never wait against Asyncify's
// account of a link (what it instrumented, and why) and the program's direct calls.
// Leans on harness.mjs; usage: node asyncify_check.mjs LIST ADVICE CALLS.dot
import { readFileSync } from "node:fs";
import { check, exitWithOutcome } from "./harness.mjs";

// Binaryen writes a name's bytes outside letters, digits and a few marks as \XX.
export function unescapeName(name) {
  return Buffer.from(name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16))),
                     "latin1").toString("utf8");
}

// Asyncify's names: '*' stands for any run of characters, the rest is literal.
export function patternOf(text) {
  return new RegExp("^" + text.split("*").map((part) => part.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")).join(".*") + "$");
}

// The list's entries: a name pattern and the patterns of its pointers' targets.
export function readList(text) {
  const entries = [];
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    if (line === "" || line.startsWith("#")) continue;
    const [name, targets = ""] = line.split(/\s*->\s*/);
    entries.push({ name, targets: targets.split(/\s+/).filter((t) => t !== "") });
  }
  return entries;
}

// What can wait after the link: the imports that change the state and every function
// instrumented, without those the list kept out.
export function readAdvice(text) {
  const waits = new Set(), kept = new Set();
  for (const part of text.split("[asyncify] ")) {
    const line = part.trim();
    let m = line.match(/^(.*) is an import that can change the state/);
    if (m) { waits.add(unescapeName(m[1])); continue; }
    m = line.match(/^(.*) can change the state due to /);
    if (m) { waits.add(unescapeName(m[1])); continue; }
    m = line.match(/^(.*) is in the remove-list, ignore/);
    if (m) kept.add(unescapeName(m[1]));
  }
  for (const name of kept) waits.delete(name);
  return waits;
}

// The program's functions and the direct calls of each, from binaryen's call graph.
export function readCalls(text) {
  const calls = new Map();
  const add = (name) => { if (!calls.has(name)) calls.set(name, new Set()); return calls.get(name); };
  for (const line of text.split("\n")) {
    let m = line.match(/^\s*"(.*?)" -> "(.*?)"/);
    if (m) { add(unescapeName(m[1])).add(unescapeName(m[2])); add(unescapeName(m[2])); continue; }
    m = line.match(/^\s*"(.*)" \[style/);
    if (m) add(unescapeName(m[1]));
  }
  for (const key of ["A", "B", "Import", "Export", "Indirect Target"]) calls.delete(key);
  return calls;
}

// The faults of the list, one sentence each.
export function faultsOf(entries, waits, calls) {
  const faults = [];
  const names = [...calls.keys()];
  const matching = (pattern) => names.filter((n) => patternOf(pattern).test(n));
  for (const entry of entries) {
    const functions = matching(entry.name);
    if (functions.length === 0) faults.push(`"${entry.name}" names no function of the page`);
    for (const f of functions) {
      for (const callee of calls.get(f)) {
        if (waits.has(callee)) faults.push(`${f} is listed but calls ${callee}, which can wait`);
      }
    }
    for (const target of entry.targets) {
      const reached = matching(target);
      if (reached.length === 0) faults.push(`"${target}", a target of "${entry.name}", names no function`);
      for (const t of reached) {
        if (waits.has(t)) faults.push(`${t}, a target of "${entry.name}", can wait`);
      }
    }
  }
  return faults;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [listFile, adviceFile, callsFile] = process.argv.slice(2);
  if (!callsFile) {
    console.error("usage: node asyncify_check.mjs LIST ADVICE CALLS.dot");
    process.exit(2);
  }
  const entries = readList(readFileSync(listFile, "utf8"));
  const waits = readAdvice(readFileSync(adviceFile, "latin1"));
  const calls = readCalls(readFileSync(callsFile, "latin1"));
  check(waits.has("trelan_wait") && calls.size > 1000,
        `the account names the page's wait and ${calls.size} functions`);
  const faults = faultsOf(entries, waits, calls);
  for (const fault of faults) check(false, fault);
  check(faults.length === 0, `${entries.length} entries of functions that never wait hold`);
  exitWithOutcome();
}
