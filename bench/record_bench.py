#!/usr/bin/python3
"""Speed of the record of practice and the class report in each browser
engine: how long My practice takes to open over a record of 10,000 checks
(from the press to the frame that paints it), how long one Check takes to
be marked and recorded into that record, and how long a class report of 200 students'
work, 50 questions each, takes from the files picked to the frame that
paints the report.

Usage: /usr/bin/python3 bench/record_bench.py [PATH_TO_tolvane.html] [RUNS]
                                              [ENGINE...]
(build-web/tolvane.html, 5 runs, and the engines chromium, firefox and
webkit by default; see tests/web_engines.py). Each figure is the median of
the runs, with the slowest beside it.
"""
import json
import os
import random
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests"))
import web_engines  # noqa: E402
from web_engines import ENTER  # noqa: E402

PAGE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                       else "build-web/tolvane.html")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
ENGINES = sys.argv[3:] or web_engines.ENGINES
SECOND = 1765778400
MARKS = ["correct", "correct", "correct", "close", "follows", "not correct",
         "unreadable", "not answered"]
SLIPS = ["radius not squared", "G left out", "force for acceleration",
         "v squared", "period in minutes"]
TYPED = ["5.73e+05", "663", "1.21e-21", "6.76e+04", "641", "18.1 kN",
         "2.27e-2", "fast", ""]


def record(checks):
    """A record of `checks` checks: 200 sets of ten questions, five
    attempts each, over 40 days."""
    rng = random.Random(1)
    made = []
    for i in range(checks):
        marks = [rng.choice(MARKS) for _ in range(5)]
        made.append(dict(
            code=SECOND + i // 50, count=10, version="1.0.0",
            question=i // 5 % 10 + 1, attempt=i % 5 + 1,
            time=1767225600000 + i * 345600, answersShown=False,
            workingShown=rng.random() < 0.1,
            typed=[rng.choice(TYPED) for _ in range(5)], marks=marks,
            slips=[rng.choice(SLIPS) if m == "not correct" and
                   rng.random() < 0.5 else "" for m in marks]))
    return json.dumps(dict(tolvane="record", format=1, checks=made))


def class_work(students, questions):
    """The handed-in files of `students` students, each `questions`
    questions of a set of their own, each checked once or twice."""
    rng = random.Random(2)
    files = []
    for s in range(students):
        attempts = []
        for q in range(1, questions + 1):
            for n in range(1, rng.choice([2, 3])):
                attempts.append(dict(
                    question=q, attempt=n, time=1767225600000 + q * 60000 + n,
                    answersShown=False, workingShown=False,
                    typed=[rng.choice(TYPED) for _ in range(5)]))
        files.append([f"student-{s}.json", json.dumps(dict(
            tolvane="work", format=1, name=f"Student {s}", code=SECOND + s,
            count=questions, version="1.0.0", attempts=attempts))])
    return files


# The time (ms) from a press of My practice to the frame after it drew.
OPEN_PRACTICE = """
const start = performance.now();
document.getElementById('practice-button').click();
return new Promise(r => requestAnimationFrame(() => {
  const took = performance.now() - start;
  document.getElementById('close-practice').click();
  r([took, document.querySelectorAll('#practice-body table').length]);
}));"""

# The time (ms) from files picked in Students' work to the frame after the
# report is shown.
REPORT = """
const files = window.benchFiles;
const data = new DataTransfer();
for (const [name, text] of files) data.items.add(new File([text], name));
const input = document.getElementById('students-work');
const said = document.getElementById('report-said');
const start = performance.now();
input.files = data.files;
input.dispatchEvent(new Event('change', {bubbles: true}));
return new Promise(r => {
  const wait = () => said.textContent.startsWith('Reported')
    ? requestAnimationFrame(() => r([performance.now() - start, said.textContent]))
    : setTimeout(wait, 5);
  wait();
});"""


def line(label, times):
    print(f"  {label}: median {statistics.median(times):.0f} ms, "
          f"slowest {max(times):.0f} ms ({len(times)} runs)", flush=True)


def bench(name):
    folder = tempfile.mkdtemp()
    downloads = os.path.join(folder, "downloads")
    os.mkdir(downloads)
    engine = web_engines.start(name, folder, downloads)
    try:
        url = "file://" + PAGE
        kept = record(10000)
        practice, checks, reports = [], [], []
        for _ in range(RUNS):
            engine.open(url, SECOND)
            engine.run("localStorage.setItem('tolvane-record', arguments[0]);",
                       kept)
            engine.open(url, SECOND)
            took, tables = engine.run_async(
                "(() => {" + OPEN_PRACTICE + "})()")
            assert tables == 2, f"My practice drew {tables} tables"
            practice.append(took)
            # One Check of a form, marked and recorded into the full
            # record: read, merged and written.
            if not engine.run("return document.getElementById('hide-answers')"
                              ".checked"):
                engine.run("document.getElementById('hide-answers').click();")
            engine.run("document.getElementById('line').focus();")
            engine.keys("2", ENTER)
            checks.append(engine.run_async("""new Promise(r => {
              const wait = () => {
                const form = document.querySelector('#log form.check');
                if (!form) return setTimeout(wait, 5);
                form.querySelector('input').value = '1';
                const start = performance.now();
                form.requestSubmit();
                r(performance.now() - start);
              };
              wait(); })"""))
        files = class_work(200, 50)
        for _ in range(RUNS):
            engine.open(url, SECOND)
            engine.run("window.benchFiles = arguments[0];", files)
            engine.run("document.getElementById('report-button').click();")
            took, said = engine.run_async("(() => {" + REPORT + "})()")
            assert said.startswith("Reported 200 students' work"), said
            reports.append(took)
        print(f"{engine.name}:")
        line("My practice, 10,000 checks", practice)
        line("a Check marked and recorded, 10,000 checks", checks)
        line("class report, 200 students x 50 questions", reports)
        engine.run("localStorage.clear();")
    finally:
        engine.quit()
        shutil.rmtree(folder, ignore_errors=True)


for engine_name in ENGINES:
    bench(engine_name)
