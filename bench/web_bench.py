#!/usr/bin/python3
"""Speed of the web page in headless Chromium: its size, how soon the prompt
is on screen after the page starts to load in a running browser, and how
long 10,000 and 100,000 questions take from Enter to the closing prompt on
screen, with the longest task the page ran meanwhile.

Usage: /usr/bin/python3 bench/web_bench.py [PATH_TO_tolvane.html] [LOADS]
                                           [RUNS]
(build-web/tolvane.html, 15 loads and 5 runs of each count by default)

"On screen" is the animation frame after the page has put the text in the
log and waits for a line, the frame in which the browser paints it.
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

from web_page_test import start_browser  # noqa: E402

PAGE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                       else "build-web/tolvane.html")
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 5

# Set before the page's own scripts: the frame after each wait for a line,
# and every long task (over 50 ms) with when it started.
PROBE = """
window.bench = {shown: [], tasks: []};
new PerformanceObserver(list => {
  for (const entry of list.getEntries()) {
    if (entry.name === 'tolvane-waiting') {
      requestAnimationFrame(() => bench.shown.push(performance.now()));
    }
  }
}).observe({entryTypes: ['mark']});
new PerformanceObserver(list => {
  for (const entry of list.getEntries()) {
    bench.tasks.push([entry.startTime, entry.duration]);
  }
}).observe({entryTypes: ['longtask']});
"""


def summary(values, unit, scale=1):
    values = sorted(v * scale for v in values)
    return (f"median {statistics.median(values):.0f} {unit} "
            f"(from {values[0]:.0f} to {values[-1]:.0f} {unit}, "
            f"{len(values)} runs)")


def main():
    folder = tempfile.mkdtemp()
    page_folder = os.path.join(folder, "page")
    os.mkdir(page_folder)
    url = "file://" + shutil.copy(PAGE, page_folder)
    browser = start_browser(folder)
    browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                            {"source": PROBE})

    def shown_count(count):
        return lambda _: browser.execute_script(
            "return window.bench && bench.shown.length") >= count

    def load():
        browser.get(url)
        WebDriverWait(browser, 60, poll_frequency=0.01).until(shown_count(1))

    try:
        size = os.path.getsize(PAGE)
        print(f"page file: {size / 1024:.1f} KiB ({size} bytes)")

        load()  # the first load warms the browser's caches for the others
        prompt = []
        for _ in range(LOADS):
            load()
            prompt.append(browser.execute_script("return bench.shown[0]"))
        print(f"prompt on screen after the page starts to load: "
              f"{summary(prompt, 'ms')}")

        for count, runs in [(10000, RUNS), (100000, max(1, RUNS - 2))]:
            times = []
            longest = []
            for _ in range(runs):
                load()
                browser.switch_to.active_element.send_keys(
                    f"{count}" + Keys.ENTER)
                WebDriverWait(browser, 120, poll_frequency=0.05).until(
                    shown_count(2))
                sent, shown, tasks = browser.execute_script(
                    "return [performance.getEntriesByName('tolvane-sent')[0]"
                    ".startTime, bench.shown[1], bench.tasks];")
                times.append(shown - sent)
                longest.append(max([d for start, d in tasks
                                    if start + d >= sent and start <= shown],
                                   default=0))
            print(f"{count} questions, Enter to the closing prompt on "
                  f"screen: {summary(times, 'ms')}; longest task "
                  f"{max(longest):.0f} ms")
    finally:
        browser.quit()
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
