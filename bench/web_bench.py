#!/usr/bin/python3
"""Speed of the web page in each browser engine: its size, how soon the
prompt is ready after the page starts to load in a running browser, and how
long 5, 10,000 and 100,000 questions take from Enter to the closing prompt
on screen, as the page first shows them and with answers hidden, with the
longest the page went without drawing a frame meanwhile (its longest task,
as a user feels it); 1,000,000 questions the same way, each run beside the
console program's own time for a million into /dev/null; then, in a
browser of its own for each, the whole browser's memory with the page at
its prompt and at the end of 100,000 and 1,000,000 questions or during a
minute of 2147483647, as shown and with answers hidden, and the page's own
share of it (less the memory at the prompt).

Usage: /usr/bin/python3 bench/web_bench.py [PATH_TO_tolvane.html] [LOADS]
                                           [RUNS] [ENGINE...]
(build-web/tolvane.html, 15 loads and 5 runs of each count, and the engines
chromium, firefox and webkit by default; see tests/web_engines.py). The
console program is $TOLVANE, build/tolvane unless set.

"Ready" is the moment the page has put the prompt in the log and waits for
a line. "On screen" is the animation frame after the page has put the
closing prompt in the log, the frame in which the browser paints it.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
import web_engines  # noqa: E402
from web_engines import ENTER, ESCAPE, SCROLL_TO_QUESTION  # noqa: E402

PAGE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                       else "build-web/tolvane.html")
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 5
ENGINES = sys.argv[4:] or web_engines.ENGINES
SECOND = 1765778400
CONSOLE = os.environ.get("TOLVANE", "build/tolvane")

# Put in the page before Enter: every frame's time, and the frame after
# the page next waits for a line.
PROBE = """
window.bench = {frames: [], shown: null};
const frame = t => { bench.frames.push(t); requestAnimationFrame(frame); };
requestAnimationFrame(frame);
new PerformanceObserver(list => {
  for (const entry of list.getEntries()) {
    if (entry.name === 'tolvane-waiting' && bench.shown === null) {
      requestAnimationFrame(() => { bench.shown = performance.now(); });
    }
  }
}).observe({entryTypes: ['mark']});
"""


def summary(values, unit):
    values = sorted(values)
    return (f"median {statistics.median(values):.0f} {unit} "
            f"(from {values[0]:.0f} to {values[-1]:.0f} {unit}, "
            f"{len(values)} runs)")


def until(condition, timeout):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError("the page did not get there")
        time.sleep(0.01)


def console_seconds(count):
    """The console program's time for `count` questions into /dev/null."""
    with open(os.devnull, "wb") as null:
        started = time.monotonic()
        subprocess.run([CONSOLE], input=f"{count}\n\n".encode(), stdout=null,
                       check=True)
        return time.monotonic() - started


def bench(name, url, folder):
    engine = web_engines.start(name, folder, os.path.join(folder, "saved"))
    # Each load in the same tab, as a person reloads the page.
    engine.same_tab = True

    def load():
        engine.open(url, SECOND)
        until(lambda: engine.run("return document.body.dataset.state") ==
              "waiting", 60)

    def hide_answers(hidden):
        """Hides the answers from the next load on, as the page's checkbox
        keeps the choice."""
        engine.run("localStorage.setItem('tolvane-hide-answers', "
                   "arguments[0] ? 'yes' : 'no')", hidden)

    try:
        load()  # the first load warms the browser's caches for the others
        ready = []
        for _ in range(LOADS):
            load()
            ready.append(engine.run(
                "return performance.getEntriesByName('tolvane-waiting')[0]"
                ".startTime"))
        print(f"{engine.name}: prompt ready after the page starts to load: "
              f"{summary(ready, 'ms')}")
        series = [(5, RUNS, False), (10000, RUNS, False),
                  (100000, max(1, RUNS - 2), False), (10000, RUNS, True),
                  (100000, max(1, RUNS - 2), True),
                  (1000000, max(1, RUNS - 2), False)]
        for count, runs, hidden in series:
            hide_answers(hidden)
            times = []
            longest = []
            console = []
            for _ in range(runs):
                if count == 1000000:
                    console.append(console_seconds(count) * 1000)
                load()
                engine.run(PROBE)
                engine.keys(str(count), ENTER)
                until(lambda: engine.run("return bench.shown !== null"), 300)
                sent, shown, frames = engine.run(
                    "return [performance.getEntriesByName('tolvane-sent')[0]"
                    ".startTime, bench.shown, bench.frames];")
                times.append(shown - sent)
                during = [t for t in frames if sent <= t <= shown]
                longest.append(max((b - a for a, b in
                                    zip([sent] + during, during + [shown])),
                                   default=0))
            print(f"{engine.name}: {count} questions"
                  f"{', answers hidden' if hidden else ''}, Enter to the "
                  f"closing prompt on screen: {summary(times, 'ms')}; longest "
                  f"without a frame {max(longest):.0f} ms")
            if console:
                ratios = [page / own for page, own in zip(times, console)]
                print(f"{engine.name}: the console program, {count} questions "
                      f"into /dev/null beside each: {summary(console, 'ms')}; "
                      f"the page's time over the console's: median "
                      f"{statistics.median(ratios):.1f} (from "
                      f"{min(ratios):.1f} to {max(ratios):.1f})")
    finally:
        hide_answers(False)
        engine.quit()


def bench_memory(name, url, folder):
    """The whole browser's memory (every process it runs), each case in a
    browser of its own: with the page at its prompt, then at the closing
    prompt of a count, or during a minute of the largest; the page's own is
    the difference."""
    cases = [(100000, False), (1000000, False), (2147483647, False),
             (2147483647, True)]
    for count, hidden in cases:
        engine = web_engines.start(name, folder, os.path.join(folder, "saved"))
        engine.same_tab = True
        try:
            engine.open(url, SECOND)
            engine.run("localStorage.setItem('tolvane-hide-answers', "
                       "arguments[0] ? 'yes' : 'no')", hidden)
            engine.open(url, SECOND)
            until(lambda: engine.run("return document.body.dataset.state") ==
                  "waiting", 60)
            time.sleep(2)
            at_prompt = engine.memory() / 2**20
            engine.keys(str(count), ENTER)
            label = (f"{engine.name}: {count} questions"
                     f"{', answers hidden' if hidden else ''}: the browser's "
                     f"memory at the prompt {at_prompt:.0f} MiB")
            if count < 2147483647:
                until(lambda: engine.run(
                    "return document.body.dataset.state") == "waiting", 600)
                memory = engine.memory() / 2**20
                print(f"{label}, at the closing prompt {memory:.0f} MiB: the "
                      f"page's own {memory - at_prompt:.0f} MiB")
                continue
            samples = []
            for _ in range(60):
                time.sleep(1)
                samples.append(engine.memory() / 2**20)
            print(f"{label}, in a minute: {samples[29]:.0f} MiB at 30 s, "
                  f"{samples[-1]:.0f} MiB at 60 s, at most {max(samples):.0f} "
                  f"MiB: the page's own at most "
                  f"{max(samples) - at_prompt:.0f} MiB")
            engine.keys(ESCAPE)  # stops it
        finally:
            engine.run("localStorage.clear()")
            engine.quit()



# Clicks Hide answers, each frame's time recorded for three seconds from
# then on: a promise of the longest time without a frame and the first
# characters at the top of the log.
TOGGLE = """new Promise(done => {
  const frames = [];
  const finish = () => {
    const gaps = frames.map((t, i) => t - (i ? frames[i - 1] : start));
    const log = document.getElementById('log').getBoundingClientRect();
    let node = null, offset = 0;
    if (document.caretPositionFromPoint) {
      const at = document.caretPositionFromPoint(log.left + 12, log.top + 20);
      if (at) ({offsetNode: node, offset} = at);
    } else {
      const at = document.caretRangeFromPoint(log.left + 12, log.top + 20);
      if (at) ({startContainer: node, startOffset: offset} = at);
    }
    const text = node && node.data ? node.data.slice(offset, offset + 12) : '';
    done([Math.max(...gaps), text.replace(/^\\n/, '')]);
  };
  const frame = () => {
    frames.push(performance.now());
    if (performance.now() - start < 3000) requestAnimationFrame(frame);
    else finish();
  };
  const start = performance.now();
  document.getElementById('hide-answers').click();
  requestAnimationFrame(frame);
})"""


def bench_fold(name, url, folder):
    """Hiding and showing answers after 100,000 questions with the reader at
    question 95,000: the longest time without a frame from the click on,
    and whether the question's first line stayed at the top."""
    engine = web_engines.start(name, folder, os.path.join(folder, "saved"))
    engine.same_tab = True
    try:
        engine.open(url, SECOND)
        engine.run("localStorage.setItem('tolvane-hide-answers', 'no')")
        engine.open(url, SECOND)
        until(lambda: engine.run("return document.body.dataset.state") ==
              "waiting", 60)
        engine.keys("100000", ENTER)
        until(lambda: engine.run("return document.body.dataset.state") ==
              "waiting", 300)
        # The scrollback goes on the page over some seconds (WebKit's most).
        height = None
        while height != engine.run(
                "return document.getElementById('log').scrollHeight"):
            height = engine.run(
                "return document.getElementById('log').scrollHeight")
            time.sleep(1.5)
        for line in [False, True]:
            if not engine.run(SCROLL_TO_QUESTION, 95000, line):
                raise RuntimeError("no question 95000 in the log")
            time.sleep(0.5)
        gaps = {True: [], False: []}
        kept = True
        for _ in range(RUNS):
            for hidden in [True, False]:
                gap, top = engine.run_async(TOGGLE)
                gaps[hidden].append(gap)
                kept = kept and top.startswith("95000. A ")
        for hidden in [True, False]:
            print(f"{engine.name}: {'hiding' if hidden else 'showing'} "
                  f"answers after 100,000 questions, the reader at question "
                  f"95,000: longest without a frame "
                  f"{summary(gaps[hidden], 'ms')}")
        print(f"{engine.name}: the question's line stayed at the top: "
              f"{'yes' if kept else 'no'}")
    finally:
        engine.run("localStorage.clear()")
        engine.quit()


def main():
    folder = tempfile.mkdtemp()
    page_folder = os.path.join(folder, "page")
    os.mkdir(page_folder)
    os.mkdir(os.path.join(folder, "saved"))
    url = "file://" + shutil.copy(PAGE, page_folder)
    size = os.path.getsize(PAGE)
    print(f"page file: {size / 1024:.1f} KiB ({size} bytes)")
    try:
        for name in ENGINES:
            bench(name, url, folder)
            bench_fold(name, url, folder)
            bench_memory(name, url, folder)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
