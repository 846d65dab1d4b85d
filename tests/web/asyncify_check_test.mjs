// asyncify_check_test.mjs: the never-waits check over a small account and call graph written
// in binaryen's forms: each kind of wrong list is caught, a right one passes.
// Leans on asyncify_check.mjs and harness.mjs.
import { check, exitWithOutcome } from "./harness.mjs";
import { faultsOf, readAdvice, readCalls, readList } from "./asyncify_check.mjs";

// Wait() waits; Loop() calls it; Draw(int) calls a hook through a pointer, and Hook() never
// waits; Log() is listed and calls Loop(); the program's Idle() calls nothing.
const advice = [
  "[asyncify] trelan_wait is an import that can change the state",
  "[asyncify] Wait\\28\\29 can change the state due to trelan_wait",
  "[asyncify] Loop\\28\\29 can change the state due to Wait\\28\\29",
  "[asyncify] Draw\\28int\\29 can change the state due to initial scan",
  "[asyncify] Draw\\28int\\29 is in the remove-list, ignore",
  "[asyncify] Log\\28\\29 can change the state due to initial scan",
  "[asyncify] Log\\28\\29 is in the remove-list, ignore[asyncify] main can change the state due to Loop\\28\\29",
].join("\n");
const calls = [
  "digraph call {",
  '    "A" -> "B" [style="filled, rounded", label = "Direct Call"];',
  '  "Wait\\28\\29" [style="filled", fillcolor="white"];',
  '  "Hook\\28\\29\\20\\28.llvm.merged\\29" [style="filled", fillcolor="white"];',
  '  "Idle\\28\\29" [style="filled", fillcolor="white"];',
  '  "Wait\\28\\29" -> "trelan_wait"; // call',
  '  "Loop\\28\\29" -> "Wait\\28\\29"; // call',
  '  "Draw\\28int\\29" -> "Idle\\28\\29"; // call',
  '  "Log\\28\\29" -> "Loop\\28\\29"; // call',
  '  "main" -> "Loop\\28\\29"; // call',
  "}",
].join("\n");

const waits = readAdvice(advice);
const graph = readCalls(calls);
check(["trelan_wait", "Wait()", "Loop()", "main"].every((n) => waits.has(n)) &&
      !waits.has("Draw(int)") && !waits.has("Log()"),
      "the account: imports and instrumented functions wait, listed ones do not, glued lines read");
check(graph.get("Draw(int)").has("Idle()") && graph.has("Hook() (.llvm.merged)") && !graph.has("A"),
      "the call graph: names unescaped, the legend left out");

const cases = [
  { list: "# hooks\nDraw(int) -> Hook()*\n", faults: [] },
  { list: "Dr*(int) -> Idle()\n", faults: [] },
  { list: "Log()\n", faults: ["Log() is listed but calls Loop(), which can wait"] },
  { list: "Draw(int) -> Wait()\n", faults: ['Wait(), a target of "Draw(int)", can wait'] },
  { list: "Paint()\n", faults: ['"Paint()" names no function of the page'] },
  { list: "Draw(int) -> Hook()\n", faults: ['"Hook()", a target of "Draw(int)", names no function'] },
];
for (const { list, faults } of cases) {
  const found = faultsOf(readList(list), waits, graph);
  check(JSON.stringify(found) === JSON.stringify(faults),
        `${JSON.stringify(list)}: ${faults.length ? faults.join("; ") : "holds"}` +
        (JSON.stringify(found) === JSON.stringify(faults) ? "" : ` (found ${JSON.stringify(found)})`));
}
exitWithOutcome();
