// The page: one run of the program at a time, as its state (run/state.js)
// says, and its set code; and the rest of the page wired to it: the
// log, following, the field, the bridge, the forms that check answers,
// opening a set, and the tools beside the run.

import { createChecks } from "./checking/checks.js";
import { messageOf } from "./files/download.js";
import { createFollow } from "./log/follow.js";
import { createFrames } from "./log/frames.js";
import { createLog } from "./log/log.js";
import { STOP, createBridge } from "./run/bridge.js";
import { createControls } from "./run/controls.js";
import { createField } from "./run/field.js";
import { focusFor, focusIsIn, hideOnceLeft } from "./run/focus.js";
import { createKeeper } from "./run/keeper.js";
import { createNotices } from "./run/notices.js";
import { createOpening } from "./run/opening.js";
import { codeNow, makeProgram, withClock } from "./run/program.js";
import { createRuns } from "./run/runs.js";
import { createSpoken } from "./run/spoken.js";
import { createRunState } from "./run/state.js";
import { endingOf, saidAtPrompt } from "./text/lines.js";
import { createTools } from "./tools.js";

// Save as text keeps the run's output up to this many bytes, to the end of
// the last whole question within them (some 114,000 questions; the console
// writes any number): the more the page holds, the more garbage an engine
// piles up (with 128 MiB, Firefox went past 1.5 GB in a long run).
const saveBudget = 72 << 20;
// The most a live region says at once.
const spokenChars = 2000;

/** @param {string} id */
function byId(id) {
  return /** @type {HTMLElement} */ (document.getElementById(id));
}
const logElement = byId("log");
const input = /** @type {HTMLInputElement} */ (byId("line"));
const status = byId("status");
const notice = byId("notice");
const notices = createNotices(notice, logElement);
const spoken = createSpoken(byId("spoken"));
const again = byId("again");
const stopButton = byId("stop");
const hideAnswers = /** @type {HTMLInputElement} */ (byId("hide-answers"));
const setShown = byId("set");

const runState = createRunState(stopButton);
const runs = createRuns();
/** @type {Promise<void>} the run under way, or the last */
let current = Promise.resolve();
// How many runs have been asked for: a start waits for the last to end.
let starts = 0;
/** @type {string | null} the first line the program read in this run */
let firstLine = null;

// The log's work at each frame, in this order.
const frames = createFrames(["screen", "below", "older", "trim", "end", "place",
                             "sizes", "unpark", "checks"]);
const follow = createFollow(logElement, input, () => frames.want("end"));
const log = createLog(logElement, follow, frames, () => runState.running());
// The log's box grows or shrinks (a phone turned, a keyboard shown): a log
// that follows keeps its end in view.
new ResizeObserver(() => log.resized()).observe(logElement);
/** @type {import("./chain/chain.js").Solve} */
const solve = (m, M, r, which) => Module._tolvane_page_answer(m, M, r, which);
const checks = createChecks(logElement, frames, () => hideAnswers.checked, log.holding, solve,
                            (checked) => tools.checked(checked));
const keeper = createKeeper(saveBudget);
const field = createField(/** @type {HTMLFormElement} */ (byId("send")), input,
                          () => !runState.ended());
const bridge = createBridge({
  output(bytes) {
    // Copied once, into the log's scrollback, which lends Save its copy.
    for (const copy of log.write(bytes, keeper.keeping())) {
      const kept = keeper.keep(copy);
      if (kept >= 0) notices.pastBudget(kept);
    }
  },
  draw: () => log.render(),
  line: readLine,
  running: () => runState.running(),
});

// Whether the focus is where the page may move it.
const focusIsTheRuns = () => focusIsIn([input, byId("send-button"), stopButton, again, status]);

// The program waits for a line: what it wrote is shown, the prompt said to
// a screen reader, and the line typed ahead, or sent, echoed after it.
async function readLine() {
  const ahead = field.typedAhead();
  const moveFocus = !ahead && focusIsTheRuns();
  const hadStop = document.activeElement === stopButton;
  runState.set("waiting");
  log.pause();
  checks.refresh();
  if (moveFocus) input.focus();
  if (!ahead) spoken.say(saidAtPrompt(log.latest(4096), spokenChars));
  hideOnceLeft(stopButton, hadStop, () => !runState.running());
  performance.mark("tolvane-waiting");
  const line = await field.next();
  if (line === null) return null;
  if (firstLine === null) runs.counted(firstLine = line);
  runState.set("running");
  log.writeLine(line);
  log.render();
  return line;
}

// A run of the program, at the clock second `code`, with `ahead` lines
// typed ahead, below the last in the log as a terminal keeps it; Save as
// text keeps this one. Every part that keeps something of a run starts
// afresh here, however the last one ended.
async function run(code = codeNow(), ahead = /** @type {string[]} */ ([])) {
  // The focus goes to the line before anything changes, so that a screen
  // reader follows it there and what is typed at once reaches the program.
  const hadAgain = document.activeElement === again;
  input.disabled = false;
  if (focusIsTheRuns()) input.focus({ preventScroll: true });
  setShown.textContent = `Set ${code}`;
  firstLine = null;
  const at = log.start();
  runs.started(at, code);
  checks.reset(String(at));
  follow.start();
  keeper.reset();
  field.reset();
  for (const line of ahead) field.ahead(line);
  bridge.reset();
  notices.reset();
  status.textContent = "";
  spoken.quiet();
  hideOnceLeft(again, hadAgain, () => !runState.ended());
  runState.set("running", hadAgain);
  const stack = Module.stackSave();
  /** @type {unknown} */
  let failure = null;
  try {
    await withClock(code, () => Module.ccall("main", "number", [], [], { async: true }));
    // What the program wrote last, still gathered in its console.
    bridge.lastWrites(() => Module._tolvane_page_flush());
    failure = bridge.failure();
  } catch (error) {
    // Left where the program was stopped, deep in its calls.
    Module.stackRestore(stack);
    if (error !== STOP) failure = error;
  }
  const moveFocus = focusIsTheRuns();
  const hadStop = document.activeElement === stopButton;
  runState.set("ended");
  try {
    log.finish();
  } catch (error) {
    failure = failure || error;
  }
  checks.refresh();
  input.disabled = true;
  const stop = bridge.stopOutcome();
  notices.ended();
  status.textContent = endingOf(failure ? messageOf(failure) : null, stop, firstLine);
  again.hidden = false;
  // Not on Run again, where a key pressed late would start a new run: the
  // status, which says how it ended.
  if (moveFocus) focusFor(status);
  hideOnceLeft(stopButton, hadStop, () => !runState.running());
}

createControls(stopButton, again, {
  running: () => runState.running(),
  stop: () => bridge.stop(),
  // Run again stays a frame under a run begun from it.
  start: () => runState.ended() && start(),
});

/**
 * Starts a new run, at `code`'s second or now, with `ahead` lines typed
 * ahead, once the run under way has ended: a run at a prompt reads the
 * end of its input, one running is stopped. Of starts asked for while it
 * ends (Enter pressed twice), the last alone runs.
 * @param {number} [code]
 * @param {string[]} [ahead]
 */
async function start(code, ahead) {
  const mine = ++starts;
  const stopping = !runState.ended();
  if (stopping) {
    bridge.stop();
    field.end();
  }
  await current;
  if (mine !== starts) return;
  // Said where the run stopped, as a terminal shows an interrupt there.
  if (stopping) log.writeLine(`[Stopped, to open set ${code}.]`);
  current = run(code, ahead);
}
const tools = createTools({ logElement, log, checks, keeper, runs, solve, status, notice, hideAnswers,
                           open: (code, count) => start(code, [String(count)]) });
// A link the page cannot follow starts no run; it is said in the notice
// during a run, else where the eye falls: the empty console and the status.
/** @param {string} problem */
function refuse(problem) {
  if (!runState.ended() || runs.codes.length) {
    notices.say(problem);
    return;
  }
  runState.set("ended");
  notices.refusedAtOpening(problem);
  status.textContent = problem;
  again.hidden = false;
  focusFor(status);
}
const opening = createOpening(byId("open-set"), /** @type {HTMLInputElement} */ (byId("set-code")),
              byId("set-code-said"), refuse, (code, ahead) => start(code, ahead),
              (wanted) => tools.classSet.open(wanted));

// The program's module: emscripten's code, after this, finds it here, adds
// the program's own functions to it and calls the bridge's hooks on it.
/** @type {Partial<TolvaneModule>} */
const page = {
  tolvaneWrite: bridge.tolvaneWrite,
  tolvaneYield: bridge.tolvaneYield,
  tolvaneRead: bridge.tolvaneRead,
  // The page opens on the set its address links to, or on a run now; a
  // bad link starts none, and says why.
  onRuntimeInitialized() {
    if (opening.linked() === "none") start();
  },
  // The program itself could not go on (it ran out of memory, or the
  // browser cannot run it): no run can start again.
  onAbort() {
    runState.set("ended");
    stopButton.hidden = input.disabled = true;
    status.textContent = "This browser could not run Tolvane.";
  },
};
window.Module = /** @type {TolvaneModule} */ (page);
makeProgram(page);
