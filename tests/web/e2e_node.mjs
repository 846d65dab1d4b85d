// e2e_node.mjs: every script of tests/e2e through the native runner and through the
// WebAssembly runner under node, each in a fresh folder: the exit codes, the output and
// every file written must agree (text traces and nvdumps byte for byte, shots pixel for
// pixel: the node runner stores its PNGs uncompressed). Leans on png.mjs.
// usage: node e2e_node.mjs NATIVE_RUNNER NODE_RUNNER_JS SCRIPT...
import { spawnSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { decodePng } from "./png.mjs";

const [nativeRunner, nodeRunner, ...scripts] = process.argv.slice(2);
if (!nativeRunner || !nodeRunner || scripts.length === 0) {
  console.error("usage: node e2e_node.mjs NATIVE_RUNNER NODE_RUNNER_JS SCRIPT...");
  process.exit(2);
}

const work = mkdtempSync(path.join(tmpdir(), "trelan-e2e-node-"));
let failures = 0;

function run(command, args, cwd) {
  const started = performance.now();
  const r = spawnSync(command, args, { cwd, encoding: "utf8", timeout: 120000 });
  return { code: r.status, signal: r.signal, stdout: r.stdout, stderr: r.stderr,
           ms: performance.now() - started };
}

function sameFile(name, a, b) {
  const x = readFileSync(a), y = readFileSync(b);
  if (!name.endsWith(".png")) return x.equals(y) ? "" : "differs";
  const p = decodePng(x), q = decodePng(y);
  if (p.width !== q.width || p.height !== q.height)
    return `size ${p.width}x${p.height} against ${q.width}x${q.height}`;
  for (let i = 0; i < p.rgb.length; i += 3) {
    if (p.rgb[i] !== q.rgb[i] || p.rgb[i + 1] !== q.rgb[i + 1] || p.rgb[i + 2] !== q.rgb[i + 2]) {
      const pixel = i / 3;
      return `pixel (${pixel % p.width}, ${Math.floor(pixel / p.width)}) differs`;
    }
  }
  return "";
}

for (const script of scripts) {
  const name = path.basename(script, ".script");
  const nativeDir = path.join(work, name, "native"), wasmDir = path.join(work, name, "wasm");
  mkdirSync(nativeDir, { recursive: true });
  mkdirSync(wasmDir, { recursive: true });
  const absolute = path.resolve(script);
  const a = run(path.resolve(nativeRunner), ["--headless", absolute], nativeDir);
  const b = run(process.execPath, [path.resolve(nodeRunner), absolute], wasmDir);
  const problems = [];
  if (a.code !== b.code) problems.push(`exit code ${a.code} native, ${b.code} wasm (${b.signal || ""})`);
  if (a.stdout !== b.stdout) problems.push("standard output differs");
  if (a.stderr !== b.stderr) problems.push(`messages differ:\n  native: ${a.stderr}\n  wasm: ${b.stderr}`);
  const filesA = readdirSync(nativeDir).sort(), filesB = readdirSync(wasmDir).sort();
  if (filesA.join("\n") !== filesB.join("\n"))
    problems.push(`files differ: native [${filesA}] wasm [${filesB}]`);
  for (const file of filesA.filter((f) => filesB.includes(f))) {
    const why = sameFile(file, path.join(nativeDir, file), path.join(wasmDir, file));
    if (why) problems.push(`${file}: ${why}`);
  }
  const summary = `exit ${a.code}, ${filesA.length} files; native ${a.ms.toFixed(0)} ms, wasm ${b.ms.toFixed(0)} ms`;
  if (problems.length === 0) {
    console.log(`ok   ${name} (${summary})`);
  } else {
    ++failures;
    console.log(`FAIL ${name} (${summary})\n  ${problems.join("\n  ")}`);
  }
}
if (failures === 0) rmSync(work, { recursive: true, force: true });
else console.log(`the runs are kept in ${work}`);
console.log(failures === 0 ? `all ${scripts.length} scripts agree` : `${failures} of ${scripts.length} scripts differ`);
process.exit(failures === 0 ? 0 : 1);
