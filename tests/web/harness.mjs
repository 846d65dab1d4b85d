// harness.mjs: what the web tests share: their ok/FAIL lines and the outcome they exit with,
// and headless chromium from Debian's package, started the same way by every test.
// Leans on playwright-core (web/package.json), loaded only by the tests that start a browser.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";

let anyFailed = false;

// One line a check; a failed one makes the run fail at its end.
export function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) anyFailed = true;
}

export function failed() { return anyFailed; }

export function exitWithOutcome() { process.exit(anyFailed ? 1 : 0); }

// playwright-core, installed under web/ by `make web-test`.
export function playwrightChromium() {
  return createRequire(new URL("../../web/package.json", import.meta.url))("playwright-core").chromium;
}

// The launch options: the machine's chromium, quiet (no first-run, background networking,
// component updates or sync) unless asked plain. The sandbox needs user namespaces that root
// in a container does not get.
export function chromiumOptions({ quiet = true } = {}) {
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  const args = quiet ? ["--disable-gpu", "--no-first-run", "--disable-background-networking",
                        "--disable-component-update", "--disable-sync"] : [];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return { executablePath, args };
}
