#!/usr/bin/python3
"""Tests of the web page in the three browser engines, driven as a person
uses it: by typing into its field and pressing Enter, clicking its buttons,
scrolling its log. The cases are written once; each engine is a small
adapter (tests/web_engines.py): Chromium, Firefox ESR and WebKitGTK, the
engine of Safari and of every browser on an iPad or iPhone.

Usage: /usr/bin/python3 tests/web_page_test.py PATH_TO_tolvane.html
                                [--engine chromium|firefox|webkit]
                                [TEST_NAME...]
(Chromium unless told.) Needs Debian's chromium, chromium-driver,
python3-selenium, firefox-esr, webkit2gtk-driver, xvfb, faketime and
poppler-utils, and axe-core and puppeteer-core from the npm registry in
tests/node_modules (.ci/install-packages puts them all there). The page is
copied alone into an empty folder and opened from disk, as a teacher opens
a downloaded file, with its clock held at a chosen second.
"""
import os
import functools
import html
import io
import http.server
import json
import math
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import zipfile

from selenium.common.exceptions import InvalidSessionIdException
from urllib3.exceptions import ReadTimeoutError

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tolvane_model  # noqa: E402  (beside this file)
import web_engines  # noqa: E402
from web_engines import (  # noqa: E402
    ARROW_DOWN, ARROW_UP, END, ENTER, ESCAPE, PAGE_UP, SCROLL_TO_QUESTION,
    SHIFT, TAB)

ARGS = sys.argv[1:]
ENGINE = (ARGS[ARGS.index("--engine") + 1] if "--engine" in ARGS
          else "chromium")
PAGE = os.path.abspath(ARGS[0])
TEST_NAMES = [a for a in ARGS[1:] if not a.startswith("--") and a != ENGINE]
HERE = os.path.dirname(os.path.abspath(__file__))
AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
GOLDEN = os.path.join(HERE, "golden_transcript.txt")
GOLDEN_SECOND = 1765778400
GREETING = tolvane_model.GREETING.decode()
CLOSING = tolvane_model.CLOSING.decode()
# Generous bound on what must happen promptly: a stuck page would wait
# forever.
GUARD = 60
# Firefox lays out no box taller than 17,895,697 CSS pixels (Chromium and
# WebKit 33,554,431): a log near that loses its end, and the field below it.
TALLEST_LOG = 17_000_000
# The forms of the lines of a question, as the program writes them.
QUESTION_LINES = [
    r"[0-9]+\. A \w+ of mass \S+ kg is orbiting around a \w+ of mass \S+ kg",
    r"at a radius of \S+ m\.", r"Find the gravitational force on each object\.",
    r"Calculate the acceleration of each object\.",
    r"Calculate the orbital speed and the period of motion of the \w+\.",
    r"", r"Answers:",
    r"The force on the \w+ is \S+ N towards the centre of mass of the \w+",
    r"The acceleration of the \w+ is \S+ m/s/s towards the \w+",
    r"The orbital speed of the \w+ is \S+ m/s",
    r"The period of motion of the \w+ is \S+ s"]
# What Save as text keeps at most of a run, the memory the whole browser may
# hold during a run of any length, and the page's own share of it: what the
# browser holds beyond its memory with the page at its prompt. What is live
# is Save's budget and the scrollback's 20 MiB; WebKit lets its garbage grow
# to some twice that before it collects (a four-minute run levelled off at
# 267 MiB, and a minute's last 25 s on a loaded machine held 275 MiB).
SAVE_BUDGET = 72 << 20
MOST_MEMORY = 1.5e9
MOST_PAGE_MEMORY = 320 << 20


def until(condition, message, timeout=GUARD, every=0.02):
    """Waits until `condition()` is true; fails with `message` at the
    timeout."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(message)
        time.sleep(every)


def screen_of(second, lines):
    """What a console shows for a run of the model with these typed lines:
    its output, with each line the program read echoed after the prompt
    that read it."""
    stdin = "".join(line + "\n" for line in lines).encode()
    out = tolvane_model.transcript(second, stdin).decode()
    screen = out.replace(GREETING, GREETING + lines[0] + "\n", 1)
    if out.endswith(CLOSING):
        screen += lines[1] + "\n"
    return screen, out


class Page(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.downloads = os.path.join(cls.folder, "downloads")
        os.mkdir(cls.downloads)
        page_folder = os.path.join(cls.folder, "page")
        os.mkdir(page_folder)
        cls.url = "file://" + shutil.copy(PAGE, page_folder)
        cls.engine = web_engines.start(ENGINE, cls.folder, cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()
        shutil.rmtree(cls.folder)

    def tearDown(self):
        try:
            self.assert_no_network_request()
        finally:
            try:
                self.engine.reset()
            except Exception as error:
                # The browser ended after the test's own end, or its driver
                # stopped answering: the next test gets a browser started
                # again rather than this one's dead session.
                if not self.engine_ended(error):
                    raise
                self.start_again(f"after {self._testMethodName}", error)

    def engine_ended(self, error):
        """Whether `error` came of the browser, or its page process, having
        ended, or of its driver no longer answering, rather than of the
        page."""
        if isinstance(error, (InvalidSessionIdException, TimeoutError,
                              socket.timeout, ReadTimeoutError)):
            return True
        return not self.engine.alive()

    def start_again(self, when, error):
        print(f"\n{self.engine.name}'s browser or its page ended {when} "
              f"({type(error).__name__}: {str(error).strip()}): started "
              f"again", file=sys.stderr)
        try:
            self.engine.quit()
        except Exception:
            pass
        type(self).engine = web_engines.start(ENGINE, self.folder,
                                              self.downloads)

    def _callTestMethod(self, method):
        # A browser that ends under a test, whose page process does
        # (WebKit's, on a loaded machine: each once in some forty suites
        # here), or whose driver stops answering, fails it for no fault
        # that the test can show: the browser is started again and the test
        # run once more, which fails if the page brings that about again.
        try:
            method()
        except Exception as error:
            if not self.engine_ended(error):
                raise
            self.start_again(f"during {self._testMethodName}, the test run "
                             f"once more", error)
            method()

    # The page, and what it shows.

    def open(self, second=GOLDEN_SECOND):
        """Opens the page with its clock held at `second`, and waits until
        the prompt is painted, as a person waits to see it before typing."""
        self.engine.open(self.url, second)
        self.wait_for("waiting")
        self.engine.run_async(
            "new Promise(r => requestAnimationFrame(() => "
            "requestAnimationFrame(r)))")

    def state(self):
        return self.engine.run("return document.body.dataset.state")

    def wait_for(self, state):
        until(lambda: self.state() == state, f"the page never became {state}")

    def log(self):
        """The program's text in the log: its text less the page's own
        forms for checking answers."""
        return self.engine.run("""
            const walk = document.createTreeWalker(
              document.getElementById('log'),
              NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT,
              {acceptNode: n => n.nodeName === 'FORM'
                 ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT});
            const parts = [];
            for (let n = walk.nextNode(); n; n = walk.nextNode()) {
              if (n.nodeType === Node.TEXT_NODE) parts.push(n.data);
            }
            return parts.join('');""")

    def settled_log(self):
        """The log's text once it no longer changes from one frame to the
        one after next: at a prompt, the page puts the newest text up at
        once and the older above it over the next frames."""
        frames = ("new Promise(r => requestAnimationFrame(() => "
                  "requestAnimationFrame(() => requestAnimationFrame(r))))")
        seen = None
        deadline = time.monotonic() + GUARD
        while True:
            now = self.log()
            if now == seen:
                return now
            self.assertLess(time.monotonic(), deadline, "the log never rests")
            seen = now
            self.engine.run_async(frames)

    def scrollback_lines(self):
        """The lines the log keeps: as many as fill 4 million CSS pixels at
        its line height."""
        return self.engine.run(
            "return Math.floor(4e6 / parseFloat(getComputedStyle("
            "document.getElementById('log')).lineHeight))")

    def type_line(self, text):
        """Types into whatever has the focus, as a person at the keyboard
        does, and presses Enter: the program's field must have it."""
        self.assertEqual("line", self.engine.active_id(),
                         "the field is not focused while the program waits")
        self.engine.keys(text, ENTER)

    def shown(self, element_id):
        return self.engine.run(
            "const e = document.getElementById(arguments[0]);"
            "return !!(e.offsetWidth || e.offsetHeight);", element_id)

    def save_as_text(self, code=None):
        """What Save as text saves: one file, named with the run's set code
        (`code`, when given)."""
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.engine.click("save")

        def done():
            names = os.listdir(self.downloads)
            return (len(names) == 1 and
                    re.fullmatch(r"tolvane-[0-9]{1,10}\.txt", names[0]) and
                    os.path.getsize(os.path.join(self.downloads, names[0])) > 0)
        until(done, f"nothing was saved: {os.listdir(self.downloads)}")
        name = os.listdir(self.downloads)[0]
        if code is not None:
            self.assertEqual(f"tolvane-{code}.txt", name)
        saved = os.path.join(self.downloads, name)
        # Written whole: its size no longer changes.
        size = -1
        while size != os.path.getsize(saved):
            size = os.path.getsize(saved)
            time.sleep(0.1)
        with open(saved, "rb") as file:
            return file.read()

    def run_lines(self, second, lines):
        """Opens the page at `second` and types the lines the program reads
        (two, or one for a count of 0); returns the screen and output the
        model gives."""
        screen, out = screen_of(second, lines)
        self.open(second)
        self.type_line(lines[0])
        if out.endswith(CLOSING):
            self.wait_for("waiting")
            self.assertFalse(self.shown("again"), "Run again while it runs")
            self.type_line(lines[1])
        self.wait_for("ended")
        return screen, out

    def assert_start_of_run(self, text, second, label):
        """Asserts that `text` is an exact start of what the console program
        writes at `second` for a count larger than the questions in it."""
        begun = len(re.findall(r"\n[0-9]+\. A ", text))
        out = tolvane_model.transcript(
            second, f"{begun + 1}\n\n".encode()).decode()
        self.assertTrue(out.startswith(text),
                        f"{label}: not a start of the console's output")
        return begun

    def assert_stretch_of_run(self, text, label):
        """Asserts that `text` is whole lines of a run, in order, up to a
        stop that may come within a line: its questions numbered one after
        another, each as the program writes it for the values its statement
        gives, and before the first of them whole lines of one."""
        found = list(tolvane_model.STATEMENT.finditer(text))
        self.assertGreater(len(found), 1, f"{label}: no whole question")
        for before, after in zip(found, found[1:]):
            self.assertEqual(int(before[1]) + 1, int(after[1]),
                             f"{label}: question {before[1]} is not followed "
                             f"by the next")
            self.assertEqual(
                tolvane_model.question_again(before).decode(),
                text[before.start():after.start()],
                f"{label}: question {before[1]} is not the program's")
        # After the last whole statement: its question, or a start of it,
        # and perhaps a start of the next, cut within its statement.
        tail = text[found[-1].start():]
        whole = tolvane_model.question_again(found[-1]).decode()
        following = f"\n{int(found[-1][1]) + 1}. A "
        self.assertTrue(
            whole.startswith(tail) or tail.startswith(whole) and (
                tail[len(whole):].startswith(following) or
                following.startswith(tail[len(whole):])),
            f"{label}: the end is not a start of the program's: "
            f"{tail[-300:]!r}")
        for line in text[:found[0].start()].split("\n")[:-1]:
            self.assertTrue(any(re.fullmatch(form, line)
                                for form in QUESTION_LINES),
                            f"{label}: {line!r} is not a line of the run")

    def paste(self, text):
        """Pastes `text` into the field as a person does: copied with
        Ctrl+C from a text area (added for the copy, then removed), pasted
        with Ctrl+V."""
        self.engine.run("""
            const source = document.createElement('textarea');
            source.id = 'copied';
            source.value = arguments[0];
            document.body.appendChild(source);
            source.focus();
            source.select();""", text)
        self.engine.shortcut("c")
        self.engine.run("document.getElementById('copied').remove();"
                        "document.getElementById('line').focus();")
        self.engine.shortcut("v")

    def status(self):
        return self.engine.run(
            "return document.getElementById('status').textContent")

    def assert_no_network_request(self):
        # A browser asks a web server for its /favicon.ico itself.
        own = [self.url]
        if self.url.startswith("http:"):
            own.append(urllib.parse.urljoin(self.url, "/favicon.ico"))
        # The page itself, opened from a link to a set in it, is its own
        # too: a fragment goes to no server.
        for url in self.engine.requests():
            self.assertTrue(url.split("#")[0] in own or url.startswith(("data:", "blob:")),
                            f"a network request: {url}")

    def assert_no_sideways_scrolling(self, label):
        widths = self.engine.run(
            "const log = document.getElementById('log');"
            "return [document.documentElement.scrollWidth, window.innerWidth,"
            "        log.scrollWidth, log.clientWidth];")
        self.assertLessEqual(widths[0], widths[1], f"page wider, {label}")
        self.assertLessEqual(widths[2], widths[3], f"log wider, {label}")

    # The tests.

    def test_golden_transcript_at_its_second(self):
        with open(GOLDEN, "rb") as file:
            golden = file.read().decode()
        self.open(GOLDEN_SECOND)
        self.assertEqual(GREETING, self.log(), "the prompt before the count")
        self.type_line("40")
        self.wait_for("waiting")
        self.assertEqual(golden.replace(GREETING, GREETING + "40\n", 1),
                         self.log())
        self.assertEqual(golden.encode(), self.save_as_text())
        self.engine.click("line")
        self.type_line("")
        self.wait_for("ended")
        self.assertEqual(golden.encode(), self.save_as_text())

    def test_transcripts_equal_the_models(self):
        cases = [("three", ["3", ""]), ("zero", ["0"]), ("empty line", [""]),
                 ("negative", ["-3", "anything"]),
                 ("words after", ["+2 apples", ""]),
                 ("letters", ["letters"]), ("spaces", ["  5", "x"])]
        for n, (label, lines) in enumerate(cases):
            with self.subTest(label):
                second = GOLDEN_SECOND + 1000 * n
                screen, out = self.run_lines(second, lines)
                self.assertEqual(screen, self.log())
                self.assertEqual(out.encode(), self.save_as_text())
                status = self.engine.run(
                    "return document.getElementById('status').textContent")
                self.assertIn("ended", status)

    def test_run_again_starts_a_new_run_below_the_last(self):
        first, _ = self.run_lines(GOLDEN_SECOND, ["2", ""])
        self.assertTrue(self.shown("again"))
        # Keyboard only: Run again is a deliberate move away, not where the
        # focus lands when the run ends.
        self.assertNotEqual("again", self.engine.active_id())
        for _ in range(8):
            if self.engine.active_id() == "again":
                break
            self.engine.keys(TAB)
        self.assertEqual("again", self.engine.active_id())
        self.engine.keys(ENTER)
        self.wait_for("waiting")
        # The last run stays above, as a terminal keeps it.
        self.assertEqual(first + GREETING, self.log())
        self.assertFalse(self.shown("again"))
        self.type_line("1")
        self.wait_for("waiting")
        self.type_line("")
        self.wait_for("ended")
        screen, out = screen_of(GOLDEN_SECOND, ["1", ""])
        self.assertEqual(first + screen, self.log())
        self.assertEqual(out.encode(), self.save_as_text())

    def test_keys_after_the_end_start_no_run(self):
        # Enter pressed again and again at the closing prompt, as a hurried
        # student does or a held key does.
        screen, out = screen_of(GOLDEN_SECOND, ["3", ""])
        self.open()
        self.type_line("3")
        self.wait_for("waiting")
        self.engine.keys(ENTER, ENTER, ENTER)
        self.wait_for("ended")
        time.sleep(0.5)
        self.engine.keys(ENTER, " ", ENTER)
        time.sleep(0.5)
        self.assertEqual("ended", self.state())
        self.assertEqual(screen, self.log())
        self.assertEqual(out.encode(), self.save_as_text())
        # Two presses half a second apart.
        self.open()
        self.type_line("3")
        self.wait_for("waiting")
        self.engine.keys(ENTER)
        time.sleep(0.5)
        self.engine.keys(ENTER)
        time.sleep(0.5)
        self.assertEqual("ended", self.state())
        self.assertEqual(screen, self.log())
        self.assertEqual(out.encode(), self.save_as_text())
        # Enter presses queued during a long run: the first answers the
        # closing prompt, and none of the rest starts a run.
        screen, out = screen_of(GOLDEN_SECOND, ["20000", ""])
        self.open()
        self.type_line("20000")
        self.engine.keys(ENTER, ENTER, ENTER, ENTER)
        self.wait_for("ended")
        time.sleep(0.5)
        self.assertEqual("ended", self.state())
        self.assertEqual(out.encode(), self.save_as_text())

    def test_stop_ends_a_run_as_an_interrupt_does(self):
        # With the button, then with Escape in the next run.
        self.open()
        for how in ["button", "Escape"]:
            with self.subTest(how):
                # A run that cannot end before the stop comes: the page
                # makes millions of questions a second.
                self.watch_the_run()
                self.type_line("2147483647")
                until(lambda: self.probe()["updates"] > 0, "no output")
                self.assertTrue(self.shown("stop"), "no Stop while it runs")
                if how == "button":
                    self.engine.click("stop")
                else:
                    self.engine.keys(ESCAPE)
                self.wait_for("ended")
                self.assertIn("stopped", self.status())
                self.assertFalse(self.shown("stop"))
                self.assertTrue(self.shown("again"))
                saved = self.save_as_text().decode()
                self.assertTrue(saved.startswith(GREETING))
                begun = self.assert_start_of_run(saved, GOLDEN_SECOND, how)
                self.assertGreater(begun, 10)
                # Unless the run passed what Save keeps before the stop
                # came (a fast engine may), the log ends where Save does.
                if len(saved) < SAVE_BUDGET - (1 << 20):
                    self.assertTrue(self.log().endswith(saved[-10000:]),
                                    "the log does not end where Save does")
                self.engine.click("again")
                self.wait_for("waiting")
                self.assertTrue(self.log().endswith(GREETING))

    def test_a_line_longer_than_a_screenful_stays_whole(self):
        # A long line typed, then the log put on the page again from its
        # bytes, as checking Hide answers does: nothing of it is lost.
        line = "x" * 20000
        screen, out = screen_of(GOLDEN_SECOND, [line])
        try:
            self.open()
            self.paste(line + "\n")
            self.wait_for("ended")
            self.assertEqual(screen, self.log())
            self.engine.click("hide-answers")
            self.assertEqual(screen, self.settled_log())
        finally:
            self.forget_hide_answers()

    def test_pasted_lines_are_taken_as_lines(self):
        cases = [("count and Enter", "2\n\n", ["2", ""]),
                 ("Windows line ends", "3\r\n\r\n", ["3", ""]),
                 ("a word for the closing prompt", "1\nfoo\n", ["1", "foo"]),
                 # Lines the program does not read are dropped, never run.
                 ("lines past the end", "1\n\nmore\n4\n", ["1", ""])]
        for label, text, lines in cases:
            with self.subTest(label):
                screen, out = screen_of(GOLDEN_SECOND, lines)
                self.open()
                self.paste(text)
                self.wait_for("ended")
                time.sleep(0.5)
                self.assertEqual("ended", self.state())
                self.assertEqual(screen, self.log())
                self.assertEqual(out.encode(), self.save_as_text())
        # What follows the last line end stays in the field, unsent.
        screen, out = screen_of(GOLDEN_SECOND, ["1", "foo"])
        self.open()
        self.paste("1\nfoo")
        self.wait_for("waiting")
        self.assertTrue(self.log().endswith(CLOSING))
        self.assertEqual("foo", self.engine.run(
            "return document.getElementById('line').value"))
        self.engine.keys(ENTER)
        self.wait_for("ended")
        self.assertEqual(screen, self.log())

    def test_a_run_of_any_length_within_memory_and_saved_in_part(self):
        # The largest count, for a minute: the whole browser's memory stays
        # bounded, Save keeps the run's first part up to a budget and says
        # so, and the run goes on until it is stopped.
        self.open()
        time.sleep(2)
        at_prompt = self.engine.memory()
        self.type_line("2147483647")
        # The memory, once a second. An engine's garbage comes and goes by
        # hundreds of megabytes as its collector runs (Firefox's most), so
        # what the run holds on to is the least seen in a stretch of time
        # long enough for the collector to have run in it (Firefox may go
        # some ten seconds without): it must not grow from the 25 seconds
        # after the first ten to the 25 after those by more than 128 MiB
        # (Firefox moves between two levels some 100 MiB apart). The
        # page's own share is what it holds on to in the last stretch: a
        # single reading may catch WebKit's garbage 200 MiB over it.
        # The growth is that of the processes that ran through both
        # stretches: a browser starts and ends processes of its own as it
        # goes (Chromium's whole memory rose by 146 MiB from one stretch to
        # the next once on a loaded machine, while the page's own held
        # 44 MiB), and the page's process runs throughout.
        samples = []
        started = time.monotonic()
        while time.monotonic() - started < 60:
            held = self.engine.memories()
            samples.append((time.monotonic() - started, sum(held.values()), held))
            time.sleep(1)
        before = min(m for t, m, _ in samples if 10 <= t < 35)
        after = min(m for t, m, _ in samples if 35 <= t)
        most = max(m for t, m, _ in samples)
        first = [held for t, _, held in samples if 10 <= t < 35]
        second = [held for t, _, held in samples if 35 <= t]
        through = set.intersection(*(set(held) for held in first + second))
        growth = sum(min(held[pid] for held in second) - min(held[pid] for held in first)
                     for pid in through)
        print(f"\n{self.engine.name}, 2147483647 questions: the browser's "
              f"memory at least {before / 2**20:.0f} MiB from 10 to 35 s, "
              f"{after / 2**20:.0f} MiB from 35 to 60 s, at most "
              f"{most / 2**20:.0f} MiB, the page's own held "
              f"{(after - at_prompt) / 2**20:.0f} MiB, at most "
              f"{(most - at_prompt) / 2**20:.0f} MiB; the processes running "
              f"throughout grew {growth / 2**20:.0f} MiB", file=sys.stderr)
        self.assertEqual("running", self.state())
        self.assertLess(most, MOST_MEMORY)
        self.assertLessEqual(after - at_prompt, MOST_PAGE_MEMORY)
        self.assertLessEqual(growth, 128 << 20)
        notice = self.engine.run(
            "return document.getElementById('notice').textContent")
        self.assertIn("echo 1000000 | tolvane > bank.txt", notice)
        self.engine.keys(ESCAPE)
        self.wait_for("ended")
        saved = self.save_as_text().decode()
        self.assertLessEqual(len(saved), SAVE_BUDGET)
        self.assertGreater(len(saved), SAVE_BUDGET - 4096)
        self.assertTrue(saved.endswith(" s\n\n"), "not a question's end")
        begun = self.assert_start_of_run(saved, GOLDEN_SECOND, "budget")
        self.assertIn(f"the first {begun:,} questions", notice)

    def test_keyboard_alone_reaches_every_control(self):
        self.open()
        reached = []
        self.engine.run("document.activeElement.blur();")
        for _ in range(14):
            self.engine.keys(TAB)
            reached.append(self.engine.run(
                "const a = document.activeElement;"
                "return a.id || a.textContent;"))
        for control in ["log", "line", "send-button", "save", "save-moodle",
                        "save-qti", "print-button", "hide-answers", "set-code",
                        "open-button", "class-set-button"]:
            self.assertIn(control, reached)

    def watch_the_run(self, scroll_up_at=0):
        """Counts, while the program runs: updates of the log once questions
        are on it (and how many there were when the user first turned the
        mouse wheel over the log), frames the page draws and presses of the
        mouse button that it handles (a whole click needs the same element
        under the pointer at both ends, and the log moves on under it).
        With `scroll_up_at`, the log is scrolled up 600 pixels at that
        update, as a screen reader or find in page scrolls it: surely while
        the run streams, however late a driver hands on a wheel."""
        self.engine.run("""
            const log = document.getElementById('log');
            const running = () => document.body.dataset.state === 'running';
            window.probe = {updates: 0, frames: 0, presses: 0};
            // The log's text is read only until the questions begin: read
            // at every update of a long run, it alone would slow the page.
            const scrollUpAt = arguments[0];
            let begun = false;
            new MutationObserver(() => {
              if (!running()) return;
              if (!begun) begun = log.textContent.length > 1000;
              if (begun) probe.updates++;
              if (probe.updates === scrollUpAt) {
                probe.atScroll = probe.updates;
                log.scrollTop -= 600;
              }
            }).observe(log, {childList: true, characterData: true,
                             subtree: true});
            const frame = () => {
              if (running()) probe.frames++;
              requestAnimationFrame(frame);
            };
            requestAnimationFrame(frame);
            document.addEventListener('mousedown', () => {
              if (running()) probe.presses++;
            });
            log.addEventListener('wheel', () => {
              if (!('atWheel' in probe)) probe.atWheel = probe.updates;
            });""", scroll_up_at)

    def probe(self):
        return self.engine.run("return window.probe")

    def test_ten_thousand_questions_on_the_page_and_saved(self):
        self.open()
        self.type_line("10000")
        self.wait_for("waiting")
        screen, out = screen_of(GOLDEN_SECOND, ["10000", ""])
        self.assertEqual(out.encode(), self.save_as_text())
        self.assertTrue(self.engine.run(
            "return document.getElementById('log').textContent"
            ".endsWith(arguments[0])", CLOSING))

    def test_a_long_run_leaves_the_newest_lines_up_to_the_scrollback(self):
        # As a console shows it at the closing prompt: the run's last lines,
        # as many as the scrollback keeps, whole and in order.
        self.open()
        self.type_line("100000")
        self.wait_for("waiting")
        log = self.settled_log()
        screen, out = screen_of(GOLDEN_SECOND, ["100000", ""])
        lines = self.scrollback_lines()
        shown = screen[:-len("\n")].split("\n")
        self.assertLess(lines, len(shown))
        self.assertEqual("\n".join(shown[-lines - 1:]), log)
        self.assertEqual(out.encode(), self.save_as_text())

    def test_a_page_that_draws_no_frames_runs_to_the_end(self):
        # As in a tab that is hidden while it waits for a frame: the run
        # goes on without one.
        self.open()
        self.engine.run("window.requestAnimationFrame = () => 0;")
        self.type_line("10000")
        self.wait_for("waiting")
        screen, out = screen_of(GOLDEN_SECOND, ["10000", ""])
        self.assertEqual(out.encode(), self.save_as_text())

    def end_in_view(self):
        """True when the last characters of the log are inside its visible
        box."""
        return self.engine.run("""
            const log = document.getElementById('log');
            const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
            let text = null;
            while (walker.nextNode()) text = walker.currentNode;
            const range = document.createRange();
            range.setStart(text, Math.max(0, text.length - 5));
            range.setEnd(text, text.length);
            const end = range.getBoundingClientRect();
            const box = log.getBoundingClientRect();
            return end.height > 0 && end.top >= box.top - 1 &&
                   end.bottom <= box.bottom + 1;""")

    def test_closing_prompt_in_view_with_the_count_typed_at_once(self):
        for count in ["3", "10000"]:
            with self.subTest(count=count):
                self.open()
                self.type_line(count)
                self.wait_for("waiting")
                self.assertTrue(self.log().endswith(CLOSING))
                # As soon as a person could look: within a few frames.
                until(self.end_in_view,
                      f"the closing prompt is out of view after {count}",
                      timeout=2, every=0.05)

    # The text node and offset at the top of the log's visible box.
    CARET_AT_TOP = """
        const log = document.getElementById('log');
        const box = log.getBoundingClientRect();
        const x = box.left + 20, y = box.top + 20;
        let node, offset;
        if (document.caretPositionFromPoint) {
          const at = document.caretPositionFromPoint(x, y);
          node = at.offsetNode; offset = at.offset;
        } else {
          const at = document.caretRangeFromPoint(x, y);
          node = at.startContainer; offset = at.startOffset;
        }"""

    def text_at_top(self):
        """The log's text at the top of its visible box."""
        return self.engine.run(self.CARET_AT_TOP + """
            return node.textContent.substr(offset, 200);""")

    def line_at_top(self):
        """The whole line of the log's text at the top of its visible box."""
        return self.engine.run(self.CARET_AT_TOP + """
            const text = node.textContent;
            const end = text.indexOf('\\n', offset);
            return text.slice(text.lastIndexOf('\\n', offset - 1) + 1,
                              end < 0 ? text.length : end);""")

    def log_height(self):
        return self.engine.run(
            "return document.getElementById('log').scrollHeight")

    def test_a_user_who_scrolled_up_stays_put(self):
        # The log keeps the newest output below the reader only up to a
        # height that every engine lays out; the rest waits for them. The
        # End key takes them to the end of the run. The log is scrolled up
        # from within the page at the third update of a run that cannot
        # end first, and stopped once more output has come; the mouse
        # wheel is turned during such a run (below).
        self.open()
        self.watch_the_run(scroll_up_at=3)
        self.type_line("2147483647")
        until(lambda: self.probe().get("atScroll") is not None, "no scroll")
        # Output comes below the reader up to what the log lays out, then
        # waits while the run goes on.
        until(lambda: self.probe()["updates"] > self.probe()["atScroll"],
              "no output came after the scroll")
        time.sleep(1)
        self.assertEqual("running", self.state())
        self.engine.keys(ESCAPE)
        self.wait_for("ended")
        seen = self.resting_text_at_top()
        self.assertFalse(self.end_in_view())
        # What the reader has above and below them: whole lines of the run,
        # in order.
        held = self.settled_log()
        self.assert_stretch_of_run(held, "above and below the reader")
        self.assertEqual(seen, self.text_at_top(), "the log moved")
        self.assertLess(self.log_height(), TALLEST_LOG)
        self.engine.run("document.getElementById('log').focus();")
        self.engine.keys(END)
        until(self.end_in_view, "End did not bring the end", timeout=5,
              every=0.05)
        # The newest output, whole and in order, as a console's scrollback,
        # once the older of it has come above the end; the stop came
        # within a question, so the log ends within one.
        log = self.settled_log()
        self.assert_stretch_of_run(log, "at the end")
        self.assertGreater(log.count(". A "), 1000)
        self.assertLess(self.log_height(), TALLEST_LOG)
        # Scrolled up with the keyboard at the closing prompt, a key in the
        # field brings the end back.
        self.open()
        self.type_line("30")
        self.wait_for("waiting")
        until(self.end_in_view, "the closing prompt is out of view",
              timeout=2, every=0.05)
        self.engine.run("document.getElementById('log').focus();")
        self.engine.keys(PAGE_UP)
        until(lambda: not self.end_in_view(), "Page Up did not scroll up",
              timeout=2, every=0.05)
        self.engine.click("line")
        self.engine.keys("x")
        until(self.end_in_view, "the end did not come back", timeout=2,
              every=0.05)

    def resting_text_at_top(self):
        """The text at the top of the log once a smooth scroll has come to
        rest: the same twice in a row."""
        seen = None
        deadline = time.monotonic() + GUARD
        while seen != self.text_at_top():
            self.assertLess(time.monotonic(), deadline, "the log never rests")
            seen = self.text_at_top()
            time.sleep(0.2)
        return seen

    def test_a_wheel_turned_during_a_run_stops_following(self):
        # Up over the log while a run that would take hours streams: the
        # reader stays where the wheel left them while output goes on
        # coming, until Escape stops the run.
        self.open()
        self.watch_the_run()
        self.type_line("2147483647")
        until(lambda: self.probe()["updates"] > 2, "no output")
        self.engine.wheel("log", -600)
        seen = self.resting_text_at_top()
        probe = self.probe()
        self.assertGreater(probe["updates"], probe["atWheel"],
                           "no output came after the wheel")
        self.assertEqual("running", self.state())
        self.assertEqual(seen, self.text_at_top(), "the log moved")
        self.assertFalse(self.end_in_view())
        self.engine.keys(ESCAPE)
        self.wait_for("ended")
        self.assertEqual(seen, self.text_at_top(), "the log moved at the end")

    def test_the_end_in_view_after_a_long_run_in_large_type(self):
        # A browser set to large type, as many who read with difficulty
        # set it: the log keeps fewer lines, within the height that every
        # engine lays out, and its end is in view.
        self.open()
        self.engine.run("document.documentElement.style.fontSize = '40px';")
        self.type_line("100000")
        self.wait_for("waiting")
        until(self.end_in_view, "the closing prompt is out of view",
              timeout=2, every=0.05)
        self.assertLess(self.log_height(), TALLEST_LOG)

    def test_printed_page_holds_the_whole_run(self):
        if not self.engine.can_print:
            self.skipTest(f"{self.engine.name} prints no PDF for a test")
        self.open()
        self.type_line("20")
        self.wait_for("waiting")
        path = os.path.join(self.folder, "printed.pdf")
        with open(path, "wb") as file:
            file.write(self.engine.print_pdf())
        pages = int(re.search(r"Pages:\s+(\d+)", subprocess.run(
            ["pdfinfo", path], capture_output=True, text=True,
            check=True).stdout).group(1))
        text = subprocess.run(["pdftotext", "-layout", path, "-"],
                              capture_output=True, text=True,
                              check=True).stdout
        self.assertGreater(pages, 1)
        for k in range(1, 21):
            self.assertIn(f"{k}. A ", text)
        self.assertEqual(20, text.count("The period of motion of the "))
        self.assertIn(CLOSING, text)
        for control in ["Save as text", "Type a line", "Send", "Run again"]:
            self.assertNotIn(control, text)
        self.assertNotIn("Print", text.replace("Program finished", ""))

    def test_the_page_streams_and_keeps_answering_during_a_long_run(self):
        self.open()
        self.watch_the_run()
        # Where the log is, found before the run: asking the page during the
        # run would wait for it.
        x, y = self.engine.run(
            "const r = document.getElementById('log')"
            ".getBoundingClientRect();"
            "return [r.x + r.width / 2, r.y + r.height / 2];")
        self.type_line("2147483647")
        # Presses into the log as soon as the run has begun, as a person does
        # to scroll back: the browser hands each on only once the page has
        # taken it, so a page that held the thread would take none of them.
        # The run would take hours: however late a browser hands a press
        # on, it comes while the run goes on, which Escape then stops.
        for _ in range(3):
            self.engine.press(x, y)
        until(lambda: self.probe()["presses"] == 3, "a press not handled")
        self.assertEqual("running", self.state())
        self.engine.keys(ESCAPE)
        self.wait_for("ended")
        probe = self.probe()
        print(f"\nwhile it ran, {probe['updates']} updates of the log, "
              f"{probe['frames']} frames, {probe['presses']} of 3 presses "
              f"handled", file=sys.stderr)
        self.assertGreater(probe["frames"], 1, "no frame drawn while it ran")
        self.assertGreater(probe["updates"], 1, "questions only at the end")

    def test_fits_a_phone_and_200_percent_zoom(self):
        # A phone 375 CSS pixels wide, and a 1280 by 800 screen at 200%.
        for label, width, height in [("phone", 375, 812),
                                     ("200% zoom", 640, 400)]:
            with self.subTest(label):
                self.engine.viewport(width, height, 2, label == "phone")
                self.run_lines(GOLDEN_SECOND, ["3", ""])
                self.assert_no_sideways_scrolling(label)
                inner = self.engine.run("return window.innerWidth")
                for control in ["line", "save", "print-button", "again"]:
                    right = self.engine.run(
                        "return document.getElementById(arguments[0])"
                        ".getBoundingClientRect().right", control)
                    self.assertLessEqual(right, inner,
                                         f"{control} off the screen, {label}")

    def axe_violations(self):
        with open(AXE) as file:
            self.engine.run(file.read())
        return self.engine.run_async(
            "axe.run(document, {resultTypes: ['violations']})"
            "  .then(r => r.violations.map("
            "    v => v.id + ': ' + v.nodes.map("
            "      n => n.target.join(' ')).join(', ')))")

    def test_axe_finds_no_violation(self):
        schemes = ["light", "dark"] if self.engine.can_emulate else [None]
        for scheme in schemes:
            for moment in ["waiting", "ended"]:
                with self.subTest(f"{scheme}, {moment}"):
                    if scheme:
                        self.engine.color_scheme(scheme)
                    self.open()
                    self.type_line("2")
                    self.wait_for("waiting")
                    if moment == "ended":
                        self.type_line("")
                        self.wait_for("ended")
                    self.assertEqual([], self.axe_violations())

    def test_following_goes_on_after_a_pan_that_the_browser_took_over(self):
        # A pan on a phone or a tablet ends in pointercancel, not pointerup:
        # the browser takes the touch over for its own scrolling.
        for ending in ["pointercancel", "pointerup"]:
            with self.subTest(ending):
                self.open()
                self.engine.run("""
                    const log = document.getElementById('log');
                    for (const type of ['pointerdown', arguments[0]]) {
                      log.dispatchEvent(new PointerEvent(type, {
                          bubbles: true, pointerType: 'touch'}));
                    }""", ending)
                self.type_line("20000")
                self.wait_for("waiting")
                until(self.end_in_view,
                      f"the end is out of view after a pan ended by {ending}",
                      timeout=2, every=0.05)

    def test_an_error_in_a_run_ends_it_and_run_again_works(self):
        # An error in the page's part of a run (a failed allocation, a DOM
        # error), made here by a function of the page's that throws once:
        # in a write, and in a read, which the program awaits.
        failing = {
            "in a write": """
                const decode = TextDecoder.prototype.decode;
                TextDecoder.prototype.decode = function () {
                  TextDecoder.prototype.decode = decode;
                  throw new Error('made to fail');
                };""",
            "in a read": """
                const mark = performance.mark;
                performance.mark = function (name) {
                  if (name !== 'tolvane-waiting') {
                    return mark.apply(performance, arguments);
                  }
                  performance.mark = mark;
                  throw new Error('made to fail');
                };""",
        }
        for label, script in failing.items():
            with self.subTest(label):
                self.open()
                self.engine.run(script)
                self.type_line("5")
                self.wait_for("ended")
                self.assertIn("failed", self.status())
                self.assertIn("made to fail", self.status())
                self.assertFalse(self.shown("stop"), "Stop after the failure")
                self.assertTrue(self.engine.run(
                    "return document.getElementById('line').disabled"))
                self.assertTrue(self.shown("again"))
                self.engine.click("again")
                self.wait_for("waiting")
                self.type_line("1")
                self.wait_for("waiting")
                self.type_line("")
                self.wait_for("ended")
                screen, out = screen_of(GOLDEN_SECOND, ["1", ""])
                self.assertTrue(self.log().endswith(screen))
                self.assertEqual(out.encode(), self.save_as_text())
                self.assertIn("ended", self.status())

    def test_a_reader_in_the_log_keeps_their_place_at_a_prompt(self):
        # Three million questions take the page some seconds: the reader
        # goes into the log while they stream.
        self.open()
        self.type_line("3000000")
        # Into the log while the run goes on, and up a page, as a keyboard
        # user reads back.
        self.engine.run("document.getElementById('log').focus();")
        self.assertEqual("running", self.state(), "the run ended too soon")
        self.engine.keys(PAGE_UP)
        self.wait_for("waiting")
        time.sleep(0.3)
        self.assertEqual("log", self.engine.active_id(),
                         "the prompt took the focus from the log")
        self.assertFalse(self.end_in_view())
        self.engine.keys(PAGE_UP)
        time.sleep(0.3)
        self.assertFalse(self.end_in_view(), "the log jumped to its end")
        self.engine.keys(END)
        until(self.end_in_view, "End did not bring the end", timeout=5,
              every=0.05)
        # From the field, the focus stays in the field at the next prompt.
        self.engine.click("line")
        self.engine.keys(ENTER)
        self.wait_for("ended")

    def live_regions(self):
        """The length of the text of each live region on the page."""
        return self.engine.run("""
            return [...document.querySelectorAll(
                '[aria-live], [role=log], [role=status], [role=alert]')]
              .filter(e => e.getAttribute('aria-live') !== 'off')
              .map(e => e.textContent.length);""")

    def test_screen_readers_hear_each_prompt_not_the_whole_log(self):
        self.open()
        log = self.engine.run("""
            const log = document.getElementById('log');
            return [log.getAttribute('role'), log.getAttribute('aria-live'),
                    log.getAttribute('aria-label'), log.tabIndex];""")
        self.assertNotEqual("log", log[0], "the log is a live region")
        self.assertIsNone(log[1], "the log is a live region")
        self.assertEqual(["Console", 0], log[2:])
        spoken = "return document.getElementById('spoken').textContent"
        self.assertEqual("Number of questions?", self.engine.run(spoken))
        self.type_line("300")
        self.wait_for("waiting")
        self.assertEqual(CLOSING, self.engine.run(spoken))
        self.assertGreater(len(self.log()), 100000)
        self.assertLessEqual(max(self.live_regions()), 2000)
        self.type_line("")
        self.wait_for("ended")
        self.assertIn("ended", self.status())
        self.assertLessEqual(max(self.live_regions()), 2000)

    def test_a_stop_at_any_moment_is_never_dropped(self):
        # Stop pressed in the moment between the closing prompt's write and
        # its read ends the run there; pressed after the last read, when the
        # program has nothing left to write, the page says it had ended.
        moments = {
            "before the read": ("stopped", """
                const read = Module.tolvaneRead;
                Module.tolvaneRead = function (size) {
                  Module.tolvaneRead = read;
                  document.getElementById('stop').click();
                  return read(size);
                };"""),
            "after the last read": ("already ended", """
                const read = Module.tolvaneRead;
                Module.tolvaneRead = function (size) {
                  Module.tolvaneRead = read;
                  return read(size).then(bytes => {
                    document.getElementById('stop').click();
                    return bytes;
                  });
                };"""),
        }
        screen, out = screen_of(GOLDEN_SECOND, ["3", ""])
        for label, (said, script) in moments.items():
            with self.subTest(label):
                # The read it wraps is the next: the closing prompt's.
                self.open()
                self.engine.run(script)
                self.type_line("3")
                if label == "after the last read":
                    self.wait_for("waiting")
                    self.type_line("")
                self.wait_for("ended")
                self.assertIn(said, self.status())
                self.assertEqual(out.encode(), self.save_as_text())
                want = screen if label == "after the last read" else \
                    screen[:-len("\n")]
                self.assertEqual(want, self.log())

    def test_a_character_split_across_two_writes_shows_whole(self):
        self.open()
        self.type_line("1")
        self.wait_for("waiting")
        # "é" and a line end, its two bytes written apart.
        self.engine.run("Module.tolvaneWrite(new Uint8Array([0xc3]));"
                        "Module.tolvaneWrite(new Uint8Array([0xa9, 0x0a]));")
        self.type_line("")
        self.wait_for("ended")
        self.assertTrue(self.log().endswith(CLOSING + "\u00e9\n\n"))
        self.assertTrue(self.save_as_text().endswith(
            CLOSING.encode() + b"\xc3\xa9\n"))

    # Answers hidden, for practice and for worksheets.

    def folds(self):
        """Each fold button in the log: its question, accessible name, state
        and whether its answers can be seen."""
        return self.engine.run("""
            return [...document.querySelectorAll('#log button.fold')].map(
              b => [Number(b.dataset.question), b.getAttribute('aria-label'),
                    b.getAttribute('aria-expanded'),
                    [...document.querySelectorAll(
                      `.answers[data-fold="${b.dataset.fold}"]`)]
                      .some(a => getComputedStyle(a).display !== 'none'),
                    getComputedStyle(b).display !== 'none']);""")

    def seen(self):
        """The program's text in the log as it is laid out: folded answers
        are not in it, nor the page's forms."""
        return self.engine.run("""
            const parts = [];
            for (const block of document.getElementById('log').children) {
              for (const n of block.childNodes) {
                if (n.nodeType === Node.TEXT_NODE) {
                  parts.push(n.data);
                } else if (n.nodeName !== 'FORM' &&
                           getComputedStyle(n).display !== 'none') {
                  parts.push(n.innerText);
                }
              }
            }
            return parts.join('');""")

    def set_hide_answers(self, checked):
        if self.engine.run("return document.getElementById('hide-answers')"
                           ".checked") != checked:
            self.engine.click("hide-answers")

    def hidden_at_opening(self):
        return self.engine.run(
            "return document.getElementById('hide-answers').checked")

    def open_seeing_choice(self, hidden):
        """Opens the page until it opens with the choice of hiding answers
        last made. Chromium hands a write to local storage on to the
        process that keeps it in a message of its own: a page opened in
        another process just after may still read the value before."""
        until(lambda: self.open() or self.hidden_at_opening() == hidden,
              f"the page does not open with answers {hidden and 'hidden'}"
              f"{not hidden and 'shown'}", timeout=10, every=0)

    def forget_hide_answers(self):
        # Chromium may lose a write to a file's local storage, or hand it on
        # late (see the test of the choice kept for the next visit): the
        # storage is cleared again from each page opened until one opens
        # with answers shown.
        def cleared():
            self.engine.run("localStorage.clear();")
            self.open()
            return not self.hidden_at_opening()
        until(cleared, "the page does not open with answers shown",
              timeout=10, every=0)

    def assert_folded(self, count, label):
        folds = self.folds()
        self.assertEqual(list(range(1, count + 1)), [f[0] for f in folds],
                         f"{label}: a button per question")
        for number, name, expanded, shown, button in folds:
            self.assertEqual(
                [f"Show answers to question {number}", "false", False, True],
                [name, expanded, shown, button], f"{label}: question {number}")
        self.assertNotIn("Answers:", self.seen(), label)

    def test_answers_hidden_fold_and_unfold_alone(self):
        self.open()
        self.forget_hide_answers()
        try:
            self.open()
            self.assertFalse(self.engine.run(
                "return document.getElementById('hide-answers').checked"),
                "answers hidden at first")
            self.engine.click("hide-answers")
            self.engine.click("line")
            self.type_line("3")
            self.wait_for("waiting")
            screen, out = screen_of(GOLDEN_SECOND, ["3", ""])
            self.assert_folded(3, "a run that arrives folded")
            # The log's text is the program's, whatever is folded.
            self.assertEqual(screen[:-len("\n")], self.log())
            seen = self.seen()
            for k in range(1, 4):
                self.assertIn(f"{k}. A ", seen)
            self.assertIn(CLOSING, seen)
            # By mouse: question 2's answers alone, then folded again.
            x, y = self.engine.run("""
                const b = document.querySelectorAll('#log button.fold')[1];
                b.scrollIntoView({block: 'center'});
                const r = b.getBoundingClientRect();
                return [r.x + r.width / 2, r.y + r.height / 2];""")
            self.engine.press(x, y)
            until(lambda: self.folds()[1][2] == "true", "no unfolding")
            self.assertEqual([2, "Hide answers to question 2", "true", True,
                              True], self.folds()[1])
            self.assertEqual(["false", "false"],
                             [self.folds()[0][2], self.folds()[2][2]])
            self.assertEqual(1, self.seen().count("Answers:"))
            self.engine.press(x, y)
            until(lambda: self.folds()[1][2] == "false", "no folding again")
            self.assert_folded(3, "folded again")
            # By keyboard: Tab from the log to question 3's button, through
            # each question's form (five fields, Check and Show the working)
            # and button, Enter.
            self.engine.run("document.getElementById('log').focus();")
            for _ in range(3 * 8):
                self.engine.keys(TAB)
            self.assertEqual("Show answers to question 3", self.engine.run(
                "return document.activeElement.getAttribute('aria-label')"))
            self.engine.keys(ENTER)
            until(lambda: self.folds()[2][2] == "true", "Enter did not unfold")
            self.assertTrue(self.folds()[2][3])
            # Unchecked, every block shows and no button; checked, every
            # block folds again.
            self.set_hide_answers(False)
            self.assertEqual(3, self.seen().count("Answers:"))
            self.assertFalse(any(f[4] for f in self.folds()), "a button shows")
            self.set_hide_answers(True)
            self.assert_folded(3, "checked again")
            self.engine.click("line")
            self.type_line("")
            self.wait_for("ended")
            self.assertEqual(screen, self.log())
            self.assertEqual(out.encode(), self.save_as_text())
        finally:
            self.forget_hide_answers()

    def frames(self, count=3):
        """Waits for the page to draw `count` frames."""
        self.engine.run_async(
            "new Promise(r => { let n = arguments[0]; const f = () => "
            "--n > 0 ? requestAnimationFrame(f) : r(); "
            "requestAnimationFrame(f); })".replace("arguments[0]", str(count)))

    def test_a_run_stopped_within_answers_then_run_again(self):
        # With answers hidden, a run stopped anywhere within a question's
        # answers (the program's write cut there, then Stop): Run again
        # shows the new run's greeting and its prompt, not a fold.
        # Offsets from "Answers:": the line end before it, within the word,
        # just after its line, within an answer, and the block's last line
        # end.
        cut_at = """
            const cut = arguments[0];
            const write = Module.tolvaneWrite;
            Module.tolvaneWrite = (view) => {
              const text = new TextDecoder().decode(view);
              const at = text.indexOf('Answers:\\n');
              if (at < 0) return write(view);
              Module.tolvaneWrite = write;
              const end = cut === 'last' ? text.indexOf('\\n\\n', at) + 1
                                          : at + cut;
              document.getElementById('stop').click();
              return write(view.subarray(0, end));
            };"""
        try:
            for cut in [-1, 4, 9, 40, "last"]:
                with self.subTest(cut=cut):
                    self.run_with_answers_hidden_from(cut_at, cut)
                    self.wait_for("ended")
                    self.assertIn("stopped", self.status())
                    before = self.log()
                    self.engine.click("again")
                    self.wait_for("waiting")
                    self.frames()
                    self.assertEqual(before + ("" if before.endswith("\n")
                                               else "\n") + GREETING,
                                     self.log(), "the program's text")
                    self.assertTrue(self.seen().rstrip().endswith(
                        GREETING.rstrip()), "the greeting and prompt hidden")
                    self.assertTrue(self.end_in_view())
        finally:
            self.forget_hide_answers()

    def run_with_answers_hidden_from(self, script, *args):
        """Opens the page afresh with answers hidden, runs `script`, and
        types a count of 3."""
        self.open()
        self.forget_hide_answers()
        self.open()
        self.set_hide_answers(True)
        self.engine.run(script, *args)
        self.engine.click("line")
        self.type_line("3")

    def test_answers_hidden_during_a_run_fold_from_then_on(self):
        try:
            self.open()
            self.forget_hide_answers()
            self.open()
            self.watch_the_run()
            self.type_line("2147483647")
            until(lambda: self.probe()["updates"] > 2, "no output")
            self.engine.click("hide-answers")
            updates = self.probe()["updates"]
            until(lambda: self.probe()["updates"] > updates + 5,
                  "no output after the choice")
            self.engine.click("line")
            self.engine.keys(ESCAPE)
            self.wait_for("ended")
            self.frames()
            seen = self.seen()
            self.assertGreater(seen.count(". A "), 10)
            # The stop may fall just after a block's "Answers:", before its
            # line end (once in some 40 runs here): none of the answers
            # themselves shows.
            self.assertNotIn("Answers:", seen.removesuffix("Answers:"))
            self.assertNotIn("\nThe force on the ", seen)
        finally:
            self.forget_hide_answers()

    def scroll_to_question(self, k):
        """Scrolls the log so that question `k`'s first line is at its top,
        as a reader who scrolled there sees it: its block first, and once
        that is laid out (a block out of view is not), the line."""
        for line in [False, True]:
            self.assertTrue(self.engine.run(SCROLL_TO_QUESTION, k, line),
                            f"no question {k} in the log")
            self.frames()

    def test_folding_keeps_the_readers_line(self):
        # A question's first line at the top of the log stays there when
        # answers are hidden and when they are shown again, after a short
        # run and after a long one.
        try:
            for count, k in [(100, 40), (20000, 19000)]:
                with self.subTest(count=count):
                    self.open()
                    self.forget_hide_answers()
                    self.open()
                    self.type_line(str(count))
                    self.wait_for("waiting")
                    text = self.settled_log()
                    self.scroll_to_question(k)
                    line = self.line_at_top()
                    self.assertTrue(line.startswith(f"{k}. A "), line)
                    for hidden in [True, False, True]:
                        self.set_hide_answers(hidden)
                        self.frames()
                        self.assertEqual(line, self.line_at_top(),
                                         f"answers hidden: {hidden}")
                    self.assertFalse(self.end_in_view())
                    # The text far from the view comes back after folding,
                    # and is all there at once for printing.
                    self.assertEqual(text, self.settled_log())
                    self.set_hide_answers(False)
                    self.engine.run(
                        "window.dispatchEvent(new Event('beforeprint'))")
                    self.assertEqual(text, self.log())
                    self.engine.run(
                        "window.dispatchEvent(new Event('afterprint'))")
                    self.frames()
                    self.assertEqual(line, self.line_at_top())
        finally:
            self.forget_hide_answers()

    def test_a_scroll_by_any_means_stops_following(self):
        # Scrolled up by the page's own script, as find in page, a screen
        # reader or the focus moving to a button further up scroll it: the
        # reader stays there when the log's box changes size, when the page
        # is printed and when keys that type nothing are pressed in the
        # field; typing returns them to the end, as at a terminal.
        self.open()
        self.type_line("30")
        self.wait_for("waiting")
        self.settled_log()
        self.engine.run("document.getElementById('log').scrollTop = 200;")
        top = self.resting_text_at_top()
        self.engine.run(
            "document.getElementById('log').style.maxHeight = '12rem';")
        self.frames()
        self.assertEqual(top, self.text_at_top(), "moved by a resize")
        self.engine.run("window.dispatchEvent(new Event('beforeprint'));"
                        "window.dispatchEvent(new Event('afterprint'));")
        self.frames()
        self.assertEqual(top, self.text_at_top(), "moved by printing")
        self.engine.click("line")
        self.engine.keys(SHIFT)
        self.engine.keys(ESCAPE)
        self.engine.keys(ARROW_UP)
        self.engine.keys(ARROW_DOWN)
        self.engine.keys(TAB)
        self.frames()
        self.assertEqual(top, self.text_at_top(), "moved by a key")
        self.assertFalse(self.end_in_view())
        self.engine.click("line")
        self.engine.keys("x")
        until(self.end_in_view, "typing did not bring the end", timeout=2,
              every=0.05)

    def run_with_answers_hidden(self, count):
        """Opens the page afresh, checks Hide answers and runs `count`
        questions, to the closing prompt."""
        self.open()
        self.forget_hide_answers()
        self.open()
        self.engine.click("hide-answers")
        self.engine.click("line")
        self.type_line(count)
        self.wait_for("waiting")

    def test_a_long_run_arrives_folded_and_the_choice_is_kept(self):
        # From a web server, as a school's site serves the page: Chromium
        # loses a page's local storage now and then when pages from
        # file:// follow one another quickly (the value gone a second after
        # another page read it, in 3 of 80 tries here; none of 80 over
        # http), so the choice kept for the next visit is tried where the
        # browser itself keeps it.
        server = Server(os.path.dirname(self.url[len("file://"):]))
        self.url = f"http://127.0.0.1:{server.port}/{os.path.basename(PAGE)}"
        try:
            self.run_with_answers_hidden("2000")
            self.settled_log()
            self.assert_folded(2000, "2000 questions")
            screen, out = screen_of(GOLDEN_SECOND, ["2000", ""])
            self.assertEqual(out.encode(), self.save_as_text())
            until(self.end_in_view, "the closing prompt is out of view",
                  timeout=2, every=0.05)
            # Kept for the next visit, and its runs fold.
            self.open_seeing_choice(True)
            self.type_line("2")
            self.wait_for("waiting")
            self.assert_folded(2, "after a reload")
            self.set_hide_answers(False)
            self.open_seeing_choice(False)
            self.assertFalse(any(f[4] for f in self.folds()), "a button shows")
            self.assertTrue(all(f[3] for f in self.folds()), "answers hidden")
        finally:
            try:
                self.forget_hide_answers()
            finally:
                server.stop()

    def test_printing_with_answers_hidden_a_worksheet_and_its_key(self):
        try:
            self.run_with_answers_hidden("20")
            _, out = screen_of(GOLDEN_SECOND, ["20", ""])
            answers = {}
            for part in re.split(r"\n(?=[0-9]+\. A )", out)[1:]:
                lines = part.split("\n")
                at = lines.index("Answers:")
                answers[int(lines[0].split(".")[0])] = lines[at + 1:at + 7]
            if self.engine.can_print:
                self.check_printed_worksheet(answers)
            # The print layout itself, as print media lay it out: the key
            # on a new sheet.
            rules = self.engine.run("""
                const found = [];
                for (const sheet of document.styleSheets) {
                  for (const rule of sheet.cssRules) {
                    if (!rule.media || rule.media.mediaText !== 'print') continue;
                    for (const inner of rule.cssRules) {
                      if (inner.selectorText === '.key') {
                        found.push(inner.style.breakBefore ||
                                   inner.style.pageBreakBefore);
                      }
                    }
                  }
                }
                return found;""")
            self.assertIn(rules[0], ["page", "always"])
            printed = self.engine.run("""
                window.dispatchEvent(new Event('beforeprint'));
                const p = document.getElementById('print');
                const key = p.querySelector('.key');
                const result = [p.textContent.slice(0, p.textContent.length -
                                  key.textContent.length), key.textContent,
                                key.firstElementChild.textContent];
                window.dispatchEvent(new Event('afterprint'));
                return result;""")
            sheet, key, heading = printed
            self.assertEqual("Answer key", heading)
            self.assertTrue(sheet.startswith(f"Set {GOLDEN_SECOND}\nTolvane\n(NOTE: "))
            self.check_worksheet_text(sheet, key, answers)
        finally:
            self.forget_hide_answers()

    def check_worksheet_text(self, sheet, key, answers):
        """Asserts that the worksheet's text holds every statement and no
        answer line, and the key every question's six answer lines under
        its number, in order."""
        for k, lines in answers.items():
            self.assertIn(f"{k}. A ", sheet)
            for line in lines:
                self.assertNotIn(line, sheet, f"an answer of question {k}")
        self.assertNotIn("Answers:", sheet)
        self.assertNotIn(CLOSING, sheet)
        # Under each statement, the five answers, each with its line.
        self.assertEqual(len(answers), sheet.count(
            "\n\nForce on each body (N): ________"))
        self.assertEqual(len(answers), len(re.findall(
            r"\n\nPeriod of the \w+ \(s\): ________", sheet)))
        self.assertIn("\nThe answers use G = 6.67e-11 N m²/kg².\n", sheet)
        # Under each question's answers in the key, its working, ending on
        # the program's printed answers.
        at = 0
        for k, lines in answers.items():
            at = key.index(f"{k}.\n" + "\n".join(lines) + "\nWorking:\n", at)
            F, _, am, aM, v, T = [re.search(r" is (\S+) ", line + " ")[1]
                                  for line in lines]
            working = key[at:].split("\n\n", 1)[0].split("Working:\n")[1]
            steps = working.split("\n")
            self.assertEqual(5, len(steps), f"question {k}'s working")
            for step, start, end in zip(
                    steps, ["F = G m M / r² = 6.67e-11 × ", "aₘ = F / m = ",
                            "a_M = F / M = ", "v = √(aₘ r) = √(", "T = 2πr / v = 2π × "],
                    [f"≈ {F} N", f"≈ {am} m/s/s", f"≈ {aM} m/s/s", f"≈ {v} m/s",
                     f"≈ {T} s"]):
                self.assertTrue(step.startswith(start) and step.endswith(end),
                                f"question {k}: {step!r}")
        self.assertNotIn(". A ", key, "a statement in the key")

    def check_printed_worksheet(self, answers):
        path = os.path.join(self.folder, "worksheet.pdf")
        with open(path, "wb") as file:
            file.write(self.engine.print_pdf())
        text = subprocess.run(["pdftotext", path, "-"], capture_output=True,
                              text=True, check=True).stdout
        sheets = text.split("\f")
        starts = [i for i, page in enumerate(sheets)
                  if page.lstrip().startswith("Answer key")]
        self.assertEqual(1, len(starts), "the key does not start a sheet")
        worksheet = "\n".join(sheets[:starts[0]])
        key = "\n".join(sheets[starts[0]:])
        self.assertNotIn("Answer key", worksheet)
        # pdftotext breaks lines where the sheet does: compare words.
        words = " ".join(key.split())
        self.assertIn("G = 6.67e-11 N m²/kg²", " ".join(worksheet.split()))
        for k, lines in answers.items():
            self.assertIn(f"{k}. A ", worksheet)
            self.assertNotIn(lines[0], worksheet)
            self.assertIn(" ".join(f"{k}. {' '.join(lines)} Working: F = G m M".split()),
                          words)
        for control in ["Save as text", "Hide answers", "Show answers"]:
            self.assertNotIn(control, text)

    # Checking a student's typed answers, with answers hidden.

    def check_form(self, question):
        """The form that checks `question`'s answers, once it is made: its
        name, its G line, and each field's id, label, value, description
        (as a screen reader has it: without what is hidden from it), its
        mark and verdict, whether it is marked unreadable, and its
        status."""
        script = """
            const form = [...document.querySelectorAll('#log form.check')]
              .find(f => f.nextElementSibling.dataset.question ===
                         String(arguments[0]));
            if (!form) return null;
            const spoken = (e) => [...e.childNodes].map(n =>
              n.nodeType === Node.TEXT_NODE ? n.data
              : n.getAttribute('aria-hidden') === 'true' ? '' : spoken(n))
              .join('');
            const named = document.getElementById(
              form.getAttribute('aria-labelledby'));
            return {
              name: named.textContent,
              given: form.querySelector('p:nth-of-type(2)').textContent,
              fields: [...form.querySelectorAll('input')].map(i => ({
                id: i.id, label: i.labels[0].textContent, value: i.value,
                said: spoken(document.getElementById(
                  i.getAttribute('aria-describedby'))),
                mark: document.getElementById(i.getAttribute(
                  'aria-describedby')).querySelector('[aria-hidden=true]')
                  .textContent,
                verdict: document.getElementById(
                  i.getAttribute('aria-describedby')).dataset.verdict || null,
                invalid: i.getAttribute('aria-invalid')})),
              status: form.querySelector('[role=status]').textContent,
            };"""
        found = []
        until(lambda: found.append(self.engine.run(script, question)) or
              found[-1], f"no form for question {question}")
        return found[-1]

    def printed_answers(self, out, question):
        """Question `question`'s five answers (F, am, aM, v, T) as the
        program printed them."""
        part = re.split(r"\n(?=[0-9]+\. A )", out)[question]
        lines = part.split("\n")
        at = lines.index("Answers:")
        numbers = [re.search(r" is (\S+) ", line + " ").group(1)
                   for line in lines[at + 1:at + 7]]
        return [numbers[0]] + numbers[2:]

    def test_a_student_checks_answers_by_keyboard(self):
        try:
            self.run_with_answers_hidden("3")
            screen, out = screen_of(GOLDEN_SECOND, ["3", ""])
            F, am, aM, v, T = self.printed_answers(out, 2)
            form = self.check_form(2)
            small, big = re.search(r"2\. A (\w+) of mass \S+ kg is orbiting "
                                   r"around a (\w+)", out).groups()
            self.assertEqual("Check your answers to question 2", form["name"])
            self.assertEqual("The answers use G = 6.67e-11 N m²/kg².",
                             form["given"])
            self.assertEqual(
                ["Force on each body (N)",
                 f"Acceleration of the {small} (m/s/s)",
                 f"Acceleration of the {big} (m/s/s)",
                 f"Orbital speed of the {small} (m/s)",
                 f"Period of the {small} (s)"],
                [f["label"] for f in form["fields"]])
            ids = [f["id"] for f in form["fields"]]
            # As on paper: the force with a power of ten, one answer a
            # thousand times too small, words, one rounded too early; the
            # period left out. Enter in the fourth field checks.
            self.engine.click(ids[0])
            for typed in [F.replace("e+", " x 10^"), f"{float(am) / 1000:g}",
                          "three point two"]:
                self.engine.keys(typed, TAB)
            self.engine.keys(f"{float(v) * 1.015:.4g}", ENTER)
            form = self.check_form(2)
            self.assertEqual(ids[3], self.engine.active_id(),
                             "the focus moved on Check")
            said = [f["said"] for f in form["fields"]]
            for want, got in zip(["Correct", "Not correct yet: it is 10^3 times too small",
                                  "Cannot read words", "Close", "Not answered"], said):
                self.assertTrue(got.startswith(want), f"{want!r}: {got!r}")
            self.assertEqual([None, None, "true", None, None],
                             [f["invalid"] for f in form["fields"]])
            self.assertEqual(["✓", "✗", "?", "≈", ""],
                             [f["mark"] for f in form["fields"]])
            # The unreadable field's edge is dashed: not the focus ring's
            # shape, which is a solid outline.
            self.assertEqual("dashed", self.engine.run(
                "return getComputedStyle(document.getElementById(arguments[0]))"
                ".borderTopStyle", ids[2]))
            self.assertEqual("Question 2: 1 of 5 correct", form["status"])
            self.assertEqual([], self.axe_violations())
            # The field mended, by keyboard from where the focus is, and
            # checked again: its mark goes.
            self.engine.click(ids[2])
            self.engine.shortcut("a")
            self.engine.keys(aM, ENTER)
            form = self.check_form(2)
            self.assertEqual(ids[2], self.engine.active_id())
            self.assertTrue(form["fields"][2]["said"].startswith("Correct"))
            self.assertIsNone(form["fields"][2]["invalid"])
            self.assertEqual("Question 2: 2 of 5 correct", form["status"])
            # Tab goes on to Check, Show the working, then to the question's
            # Show answers.
            focused = ("const a = document.activeElement;"
                       "return [a.tagName, a.textContent, a.dataset.question || null];")
            for _ in range(3):
                self.engine.keys(TAB)
            self.assertEqual(["BUTTON", "Check", None], self.engine.run(focused))
            self.engine.keys(TAB)
            self.assertEqual(["BUTTON", "Show the working", None],
                             self.engine.run(focused))
            self.engine.keys(TAB)
            self.assertEqual(["BUTTON", "", "2"], self.engine.run(focused))
            self.engine.keys(ENTER)
            until(lambda: self.folds()[1][3], "Enter did not show the answers")
            # The program's text is the program's, with the forms filled;
            # and so is what Save saves.
            self.assertEqual(screen[:-len("\n")], self.log())
            self.assertEqual(out.encode(), self.save_as_text())
            # What was typed stays as the answers are shown for all and
            # hidden again, and goes on Run again.
            self.set_hide_answers(False)
            self.set_hide_answers(True)
            form = self.check_form(2)
            self.assertEqual(aM, form["fields"][2]["value"])
            self.assertEqual("Question 2: 2 of 5 correct", form["status"])
            self.engine.click("line")
            self.type_line("")
            self.wait_for("ended")
            self.engine.click("again")
            self.wait_for("waiting")
            self.assertEqual([""] * 5, [f["value"] for f in self.check_form(2)["fields"]])
        finally:
            self.forget_hide_answers()

    def test_a_slip_named_an_answer_carried_forward_and_the_working(self):
        # As a student who forgot to square the radius: the force's slip
        # named, the accelerations and the speed worked from it said to
        # follow from it, a period in hours named; then the working,
        # opened and closed by keyboard, with the fields as they were.
        try:
            self.run_with_answers_hidden("3")
            screen, out = screen_of(GOLDEN_SECOND, ["3", ""])
            m, M, r = (float(x) for x in re.search(
                r"\n2\. A \w+ of mass (\S+) kg is orbiting around a \w+ of "
                r"mass (\S+) kg\nat a radius of (\S+) m", out).groups())
            small = re.search(r"\n2\. A (\w+)", out)[1]
            F, am, aM, v, T = self.printed_answers(out, 2)
            wrong = 6.67e-11 * m * M / r
            typed = [f"{wrong:.3g}", f"{float(f'{wrong:.3g}') / m:.3g}",
                     f"{float(f'{wrong:.3g}') / M:.3g}"]
            typed.append(f"{math.sqrt(float(typed[1]) * r):.3g}")
            typed.append(f"{float(T) / 3600:.3g}")
            ids = [f["id"] for f in self.check_form(2)["fields"]]
            self.engine.click(ids[0])
            for text in typed[:-1]:
                self.engine.keys(text, TAB)
            self.engine.keys(typed[-1], ENTER)
            form = self.check_form(2)
            said = [f["said"] for f in form["fields"]]
            self.assertTrue(said[0].startswith("Not correct yet: ") and
                            "square" in said[0], said[0])
            for got, earlier in zip(said[1:4], ["your force", "your force",
                                                f"your acceleration of the {small}"]):
                self.assertTrue(got.startswith(
                    f"Not correct yet, but it follows from {earlier}: mend that "
                    f"first."), got)
            self.assertTrue(said[4].startswith("Not correct yet: ") and
                            "hours" in said[4], said[4])
            self.assertEqual(["✗"] * 5, [f["mark"] for f in form["fields"]])
            self.assertEqual(
                "Question 2: 0 of 5 correct, 3 follow from an earlier answer",
                form["status"])
            # Each verdict in its own colour; an unreadable field's edge
            # not the focus ring's.
            colours = self.engine.run("""
                const form = document.getElementById(arguments[0]).form;
                return [...form.querySelectorAll('.said')].map(
                  e => getComputedStyle(e).color);""", ids[0])
            text = self.engine.run("return getComputedStyle(document.body).color")
            self.assertNotIn(text, colours)
            # The working, by keyboard: Tab from the last field to Check,
            # then to Show the working.
            self.engine.keys(TAB, TAB)
            button = self.engine.run("""
                const a = document.activeElement;
                return [a.textContent, a.getAttribute('aria-expanded'),
                        a.getAttribute('aria-controls')];""")
            self.assertEqual(["Show the working", "false"], button[:2])
            self.engine.keys(ENTER)
            working = self.engine.run("""
                const list = document.getElementById(arguments[0]);
                return {hidden: list.hidden,
                        expanded: document.activeElement.getAttribute('aria-expanded'),
                        names: [...list.querySelectorAll('math')].map(
                          e => [e.getAttribute('alttext'), e.getAttribute('aria-label')]),
                        steps: [...list.querySelectorAll('li')].map(li => li.textContent)};
                """, button[2])
            self.assertFalse(working["hidden"])
            self.assertEqual("true", working["expanded"])
            self.assertEqual(5, len(working["names"]))
            for alttext, label in working["names"]:
                self.assertEqual(alttext, label)
            self.assertIn("capital M", working["names"][0][0])
            self.assertIn("capital M", working["names"][2][0])
            for step, printed in zip(working["steps"], [f"≈ {F} N", f"≈ {am} m/s/s",
                                                        f"≈ {aM} m/s/s", f"≈ {v} m/s",
                                                        f"≈ {T} s"]):
                self.assertTrue(step.endswith(printed), step)
            self.assertIn(f"6.67e-11 × {m:g} × {M:g} / ({r:g})²", working["steps"][0])
            self.assertEqual([], self.axe_violations())
            self.engine.keys(ENTER)
            self.assertTrue(self.engine.run(
                "return document.getElementById(arguments[0]).hidden", button[2]))
            form_after = self.check_form(2)
            self.assertEqual(typed, [f["value"] for f in form_after["fields"]])
            self.assertEqual(said, [f["said"] for f in form_after["fields"]])
            # The program's text is the program's still.
            self.assertEqual(screen[:-len("\n")], self.log())
            self.engine.click("line")
            self.type_line("")
            self.wait_for("ended")
            self.assertEqual(out.encode(), self.save_as_text())
        finally:
            self.forget_hide_answers()

    def test_what_a_student_typed_outlives_the_form(self):
        # Of 2000 questions, only those in or near the view have a form; a
        # form that leaves with what a student typed comes back with it.
        forms = "return document.querySelectorAll('#log form.check').length"
        top = "return document.getElementById('log').scrollTop"
        try:
            self.run_with_answers_hidden("2000")
            self.settled_log()
            self.scroll_to_question(1)
            field = self.check_form(1)["fields"][3]["id"]
            self.engine.click(field)
            self.engine.keys("7.5 km/s")
            # End moves within the field; the reader stays.
            at = self.engine.run(top)
            self.engine.keys(END)
            self.frames()
            self.assertEqual(at, self.engine.run(top))
            self.assertLess(self.engine.run(forms), 400)
            self.engine.run("document.getElementById('line').focus();"
                            "const log = document.getElementById('log');"
                            "log.scrollTop = log.scrollHeight;")
            until(lambda: self.engine.run(
                "return !document.getElementById(arguments[0])", field),
                "question 1's form stays far from the view")
            self.assertLess(self.engine.run(forms), 400)
            self.scroll_to_question(1)
            self.assertEqual("7.5 km/s", self.check_form(1)["fields"][3]["value"])
        finally:
            self.forget_hide_answers()

    def test_a_reader_gone_up_during_a_run_finds_the_forms(self):
        # Answers hidden, a run that would take hours: the screenful that
        # streams has no forms, but once the wheel takes the reader up, the
        # questions near them have theirs while output goes on coming.
        forms = "return document.querySelectorAll('#log form.check').length"
        try:
            self.open()
            self.forget_hide_answers()
            self.engine.click("hide-answers")
            self.engine.click("line")
            self.watch_the_run()
            self.type_line("2147483647")
            until(lambda: self.probe()["updates"] > 2, "no output")
            self.assertEqual(0, self.engine.run(forms), "forms on a streaming screenful")
            self.engine.wheel("log", -600)
            until(lambda: self.engine.run(forms) > 0, "no form near a reader gone up")
            self.assertEqual("running", self.state())
            self.engine.keys(ESCAPE)
            self.wait_for("ended")
        finally:
            self.forget_hide_answers()

    # Set codes: a run's code, opening a set, links to one, and printing.

    def set_shown(self):
        return self.engine.run("return document.getElementById('set').textContent")

    def printed_text(self):
        """What the page puts on paper now: the text of its print element
        between beforeprint and afterprint."""
        return self.engine.run("""
            window.dispatchEvent(new Event('beforeprint'));
            const p = document.getElementById('print');
            const result = [p.textContent, p.querySelectorAll('svg').length];
            window.dispatchEvent(new Event('afterprint'));
            return result;""")

    def open_set(self, code_text):
        """Types `code_text` into Set code and presses Enter, by keyboard."""
        self.engine.click("set-code")
        self.engine.run("document.getElementById('set-code').value = '';")
        self.engine.keys(code_text, ENTER)

    def test_every_run_has_its_code_and_opens_again_from_it(self):
        other = 1767435600
        screen, out = self.run_lines(GOLDEN_SECOND, ["3", ""])
        self.assertEqual(f"Set {GOLDEN_SECOND}", self.set_shown())
        self.assertEqual(out.encode(), self.save_as_text(GOLDEN_SECOND))
        # Open set, by keyboard: the console's text at that second, after
        # the last run's, and Save named with its code.
        self.open_set(str(other))
        self.wait_for("waiting")
        self.assertEqual(f"Set {other}", self.set_shown())
        self.engine.click("line")
        self.type_line("4")
        self.wait_for("waiting")
        self.type_line("")
        self.wait_for("ended")
        screen2, out2 = screen_of(other, ["4", ""])
        self.assertEqual(screen + screen2, self.log())
        self.assertEqual(out2.encode(), self.save_as_text(other))
        # Every refused form: marked, said why, and no run started.
        log = self.log()
        for text in ["", "abc", "-5", "+5", "1.5", "1e9", "１２３", "12345678901",
                     "4294967296"]:
            with self.subTest(text):
                self.open_set(text)
                field = self.engine.run("""
                    const f = document.getElementById('set-code');
                    return [f.getAttribute('aria-invalid'), document.getElementById(
                      f.getAttribute('aria-describedby')).textContent];""")
                self.assertEqual("true", field[0])
                self.assertIn("a set code is 1 to 10 digits (0 to 9), at most "
                              "4294967295", field[1])
                self.assertEqual("ended", self.state())
                self.assertEqual(f"Set {other}", self.set_shown())
                self.assertEqual(log, self.log())
        # The largest code opens, and a run under way is stopped for it.
        self.open_set("4294967295")
        self.wait_for("waiting")
        self.assertIsNone(self.engine.run(
            "return document.getElementById('set-code').getAttribute('aria-invalid')"))
        self.engine.click("line")
        self.type_line("2147483647")
        until(lambda: self.log().count(". A ") > 2, "no questions")
        self.assertEqual("running", self.state())
        # Open set asked for twice before the run under way has ended (two
        # presses in one moment, which keys sent one by one cannot make):
        # one run starts.
        self.engine.run("""
            const field = document.getElementById('set-code');
            field.value = '7';
            field.form.requestSubmit();
            field.form.requestSubmit();""")
        self.wait_for("waiting")
        self.assertEqual("Set 7", self.set_shown())
        self.engine.click("line")
        self.type_line("2")
        self.wait_for("waiting")
        screen7, _ = screen_of(7, ["2", ""])
        log = self.log()
        self.assertTrue(log.endswith(screen7[:-1]))
        self.assertFalse(log[:-len(screen7[:-1])].endswith(GREETING), "two runs started")
        self.assertEqual(f"Set 7", self.set_shown())

    def test_a_link_opens_a_set(self):
        # Opened from a link with a count: the sheet's questions at once.
        self.engine.open("about:blank", GOLDEN_SECOND)
        self.engine.open(self.url + "#set=1767435600&questions=3", GOLDEN_SECOND)
        self.wait_for("waiting")
        screen, _ = screen_of(1767435600, ["3", ""])
        self.assertEqual(screen[:-1], self.log())
        self.assertEqual("Set 1767435600", self.set_shown())
        # The address's fragment changed on the open page, as a link
        # followed within it: a set without a count waits at its prompt.
        self.engine.run("location.hash = '#set=42';")
        until(lambda: self.set_shown() == "Set 42", "the link was not followed")
        self.wait_for("waiting")
        self.assertTrue(self.log().endswith(screen_of(42, ["1", ""])[0].split(
            "Number of questions? ")[0] + "Number of questions? "))
        self.engine.run("location.hash = '#set=42&questions=2';")
        until(lambda: self.log().endswith(screen_of(42, ["2", ""])[0][:-1]),
              "the link with a count was not followed")
        # The largest code, a second past 2^31 as the program reads it.
        self.engine.run("location.hash = '#set=4294967295&questions=2';")
        until(lambda: self.log().endswith(screen_of(4294967295, ["2", ""])[0][:-1]),
              "the largest code was not followed")
        self.engine.run("location.hash = '#set=42&questions=2';")
        until(lambda: self.set_shown() == "Set 42", "the link was not followed")
        self.wait_for("waiting")
        # Bad links start no run and say what is wrong, naming the value.
        for hash, said in [("#set=12&questions=5000", '"5000"'),
                           ("#set=12a", '"12a"'), ("#set=4294967296", '"4294967296"'),
                           ("#set=%3Cb%3E1", '"%3Cb%3E1"')]:
            with self.subTest(hash):
                log = self.log()
                self.engine.run("location.hash = arguments[0];", hash)
                until(lambda: said in self.engine.run(
                    "return document.getElementById('notice').textContent"),
                    f"no word of {hash}")
                self.assertEqual("Set 42", self.set_shown())
                self.assertEqual(log, self.log())
                self.assertEqual(0, self.engine.run(
                    "return document.querySelectorAll('#notice *').length"))
        # A page opened from a bad link runs nothing, and offers Run again.
        self.engine.open("about:blank", GOLDEN_SECOND)
        self.engine.open(self.url + "#set=five", GOLDEN_SECOND)
        until(lambda: '"five"' in self.engine.run(
            "const n = document.getElementById('notice'); return n ? n.textContent : ''"),
            "no word of the bad link")
        self.assertEqual("", self.log())
        until(lambda: self.shown("again"), "no Run again")

    def test_a_count_that_is_not_a_number(self):
        screen, out = self.run_lines(GOLDEN_SECOND, ["five"])
        self.assertEqual(screen, self.log())
        self.assertEqual('The program ended: "five" does not begin with a number. '
                         'Press Run again and type a number, such as 5.', self.status())
        self.engine.click("again")
        self.wait_for("waiting")
        self.type_line("  +0002")
        self.wait_for("waiting")
        self.type_line("")
        self.wait_for("ended")
        self.assertEqual("The program has ended.", self.status())

    def test_two_runs_printed_under_their_codes(self):
        try:
            _, out = self.run_lines(GOLDEN_SECOND, ["2", ""])
            self.open_set("1767435600")
            self.wait_for("waiting")
            self.engine.click("line")
            self.type_line("3")
            self.wait_for("waiting")
            _, out2 = screen_of(1767435600, ["3", ""])
            text, codes = self.printed_text()
            # Answers shown: each run under its heading, numbered as the
            # program numbered it; from a file, no QR code.
            self.assertEqual(0, codes)
            first = re.search(f"Set {GOLDEN_SECOND}\n?Tolvane", text).start()
            second = re.search("Set 1767435600\n?Tolvane", text).start()
            self.assertLess(first, second)
            self.assertEqual(["1", "2"], re.findall(r"\n([0-9]+)\. A ", text[:second]))
            self.assertEqual(["1", "2", "3"], re.findall(r"\n([0-9]+)\. A ", text[second:]))
            # Answers hidden: each run's worksheet, then the key, each run's
            # under its code.
            self.set_hide_answers(True)
            text, codes = self.printed_text()
            sheet, key = text.split("Answer key", 1)
            at = [sheet.index(f"Set {GOLDEN_SECOND}\n"), sheet.index("Set 1767435600\n")]
            self.assertLess(at[0], at[1])
            self.assertEqual(2, sheet.count("The answers use G = 6.67e-11 N m²/kg²."))
            self.assertEqual(["1", "2"], re.findall(r"\n([0-9]+)\. A ", sheet[:at[1]]))
            self.assertEqual(["1", "2", "3"], re.findall(r"\n([0-9]+)\. A ", sheet[at[1]:]))
            keys = [key.index(f"Set {GOLDEN_SECOND}"), key.index("Set 1767435600")]
            self.assertLess(keys[0], keys[1])
            for k, run_out, part in [(2, out, key[keys[0]:keys[1]]),
                                     (3, out2, key[keys[1]:])]:
                for q in range(1, k + 1):
                    F = self.printed_answers(run_out, q)[0]
                    self.assertIn(f"{q}.\nThe force on the ", part)
                    self.assertIn(f" is {F} N towards", part)
        finally:
            self.forget_hide_answers()

    def test_a_class_set_printed_in_one_press(self):
        if not self.engine.can_print:
            self.skipTest(f"{self.engine.name} cannot print to a file here")
        # During a run at its closing prompt, which goes on undisturbed.
        self.open()
        self.type_line("2")
        self.wait_for("waiting")
        log = self.log()
        self.engine.run("window.printed = 0; window.print = () => { ++window.printed; };")
        self.engine.click("class-set-button")
        self.assertEqual("students", self.engine.active_id())
        self.engine.run("document.getElementById('students').value = '';"
                        "document.getElementById('class-questions').value = '';")
        self.engine.keys("4", TAB, "3", ENTER)
        until(lambda: self.engine.run("return window.printed") == 1, "no print")
        pdf = os.path.join(self.folder, "class.pdf")
        with open(pdf, "wb") as file:
            file.write(self.engine.print_pdf())
        sheets = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                                check=True).stdout.split("\f")
        codes = [(200 * GOLDEN_SECOND + k) % 2 ** 32 for k in range(4)]
        pages = [" ".join(sheet.split()) for sheet in sheets if sheet.strip()]
        # Each worksheet from a new sheet, then the key's title with the
        # first key, and each key from a new sheet, in the same order.
        starts = [next(i for i, page in enumerate(pages)
                       if re.match(rf"(Tolvane )?Set {code} Name: ", page))
                  for code in codes]
        keys = [next(i for i, page in enumerate(pages)
                     if page.startswith(("Answer key " if k == 0 else "") + f"Set {code} 1."))
                for k, code in enumerate(codes)]
        self.assertEqual(sorted(starts), starts)
        self.assertEqual(sorted(keys), keys)
        self.assertLess(starts[-1], keys[0])
        bounds = starts + keys + [len(pages)]
        for i, code in enumerate(codes):
            out = tolvane_model.transcript(code, b"3\n\n").decode()
            sheet = " ".join(pages[bounds[i]:bounds[i + 1]])
            key = " ".join(pages[keys[i]:bounds[4 + i + 1]])
            self.assertIn("G = 6.67e-11 N m²/kg²", sheet)
            self.assertNotIn("Answers:", sheet)
            self.assertNotIn("The force on the", sheet)
            for q in range(1, 4):
                statement = re.search(rf"\n{q}\. A .*\n.*\n", out)[0]
                self.assertIn(" ".join(statement.split()), sheet)
                answers = re.split(r"\n(?=[0-9]+\. A )", out)[q].split("Answers:\n")[1]
                self.assertIn(f"{q}. " + " ".join(" ".join(answers.split("\n")[:6]).split()),
                              key)
            self.assertEqual(3, key.count("Working: F = G m M / r² = 6.67e-11 ×"))
        # The page as it was: nothing printed, the run where it waited.
        self.assertEqual("", self.engine.run(
            "return document.getElementById('print').textContent"))
        self.assertEqual("waiting", self.state())
        self.assertEqual(log, self.log())
        self.engine.click("line")
        self.type_line("")
        self.wait_for("ended")
        self.assertEqual(tolvane_model.transcript(GOLDEN_SECOND, b"2\n\n"),
                         self.save_as_text(GOLDEN_SECOND))

    def test_a_served_worksheet_carries_its_link_as_a_qr_code(self):
        if not self.engine.can_print:
            self.skipTest(f"{self.engine.name} cannot print to a file here")
        server = Server(os.path.dirname(self.url[len("file://"):]))
        self.url = f"http://127.0.0.1:{server.port}/{os.path.basename(PAGE)}"
        try:
            self.run_with_answers_hidden("1")
            self.type_line("")
            self.wait_for("ended")
            self.open_set("1767435600")
            self.wait_for("waiting")
            self.engine.click("line")
            self.type_line("3")
            self.wait_for("waiting")
            pdf = os.path.join(self.folder, "served.pdf")
            with open(pdf, "wb") as file:
                file.write(self.engine.print_pdf())
            subprocess.run(["pdftoppm", "-r", "200", "-png", pdf,
                            os.path.join(self.folder, "sheet")], check=True)
            found = []
            for name in sorted(os.listdir(self.folder)):
                if name.startswith("sheet") and name.endswith(".png"):
                    found += subprocess.run(
                        ["zbarimg", "-q", "--raw", os.path.join(self.folder, name)],
                        capture_output=True, text=True).stdout.split()
            link = self.url + "#set=1767435600&questions=3"
            self.assertEqual(sorted([self.url + f"#set={GOLDEN_SECOND}&questions=1", link]),
                             sorted(found))
            # The link opens the same questions, with the forms to check them
            # (once the page sees the choice of hiding answers kept: see
            # open_seeing_choice).
            def opened_hiding():
                self.engine.open("about:blank", GOLDEN_SECOND)
                self.engine.open(link, GOLDEN_SECOND)
                self.wait_for("waiting")
                return self.hidden_at_opening()
            until(opened_hiding, "the link's page does not hide answers", timeout=20, every=0)
            self.assertEqual(screen_of(1767435600, ["3", ""])[0][:-1], self.log())
            # Forms come for the questions near the view: the reader goes to
            # the first.
            self.scroll_to_question(1)
            self.check_form(1)
        finally:
            self.forget_hide_answers()
            server.stop()

    # Exports for a school's system.

    def downloaded(self, button, name):
        """Clicks `button` and returns the bytes of the one file it saves,
        which must be named `name`."""
        for old in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, old))
        self.engine.click(button)
        path = os.path.join(self.downloads, name)
        until(lambda: os.listdir(self.downloads) == [name] and os.path.getsize(path) > 0,
              f"{name} was not saved: {os.listdir(self.downloads)}")
        size = -1
        while size != os.path.getsize(path):
            size = os.path.getsize(path)
            time.sleep(0.1)
        with open(path, "rb") as file:
            return file.read()

    def assert_valid_package(self, data, items, tests):
        """Asserts that the zip `data` is a QTI 2.1 content package of
        `items` items and `tests` tests, each valid against its schema."""
        folder = tempfile.mkdtemp(dir=self.folder)
        with zipfile.ZipFile(io.BytesIO(data)) as package:
            self.assertIsNone(package.testzip())
            names = package.namelist()
            package.extractall(folder)
        self.assertEqual("imsmanifest.xml", names[0])
        self.assertEqual(items, sum(n.startswith("items/") for n in names))
        self.assertEqual(tests, sum(n.startswith("test-") for n in names))
        schemas = os.path.join(HERE, "qti21")
        for name in names:
            schema = ("imscp_v1p1.xsd" if name == "imsmanifest.xml"
                      else os.path.join("qtiv2p1", "imsqti_v2p1.xsd"))
            subprocess.run(["xmllint", "--noout", "--nonet", "--schema",
                            os.path.join(schemas, schema), os.path.join(folder, name)],
                           check=True, capture_output=True)

    def test_a_set_and_a_class_set_saved_for_moodle_and_as_qti(self):
        _, out = self.run_lines(GOLDEN_SECOND, ["3", ""])
        log = self.log()
        moodle = self.downloaded("save-moodle", f"tolvane-{GOLDEN_SECOND}.xml").decode()
        subprocess.run(["xmllint", "--noout", "--nonet", "-"], input=moodle.encode(),
                       check=True, capture_output=True)
        names = re.findall(r"<name><text>(.*?)</text>", moodle)
        self.assertEqual([f"Set {GOLDEN_SECOND}, question {k}" for k in (1, 2, 3)], names)
        self.assertIn(f"<text>$course$/Tolvane/Set {GOLDEN_SECOND}</text>", moodle)
        texts = [html.unescape(html.unescape(t)) for t in
                 re.findall(r'<questiontext format="html"><text>(.*?)</text>', moodle)]
        for k, text in enumerate(texts, 1):
            statement = re.search(rf"\n{k}\. A .*\n(?:.*\n){{4}}", out)[0].strip()
            self.assertIn(statement.replace("\n", "<br>"), text)
            F = self.printed_answers(out, k)[0]
            value = re.search(r"Force on each body \(N\): \{1:NUMERICAL:=([^:]+):", text)[1]
            self.assertEqual(F, f"{float(value):.3g}")
        self.assert_valid_package(self.downloaded("save-qti", f"tolvane-{GOLDEN_SECOND}.zip"), 3, 1)
        # Every student's set of a class set; the log as it was.
        self.engine.click("class-set-button")
        self.engine.run("document.getElementById('students').value = '2';"
                        "document.getElementById('class-questions').value = '2';")
        first = (200 * GOLDEN_SECOND) % 2 ** 32
        moodle = self.downloaded("save-class-moodle", f"tolvane-class-{first}.xml").decode()
        self.assertEqual([f"$course$/Tolvane/Class set {first}/Question {k}" for k in (1, 2)],
                         re.findall(r"<category><text>(.*?)</text>", moodle))
        self.assertEqual([f"Set {first + s}, question {k}" for k in (1, 2) for s in (0, 1)],
                         re.findall(r"<name><text>(.*?)</text>", moodle))
        self.assert_valid_package(
            self.downloaded("save-class-qti", f"tolvane-class-{first}.zip"), 4, 2)
        self.assertEqual(log, self.log())
        self.assertEqual(out.encode(), self.save_as_text(GOLDEN_SECOND))

    def test_page_is_one_small_file(self):
        # Nothing beside it: no script, style, font or image from elsewhere;
        # and small enough to load at once on a school's network.
        self.assertLessEqual(os.path.getsize(PAGE), 160 * 1024)
        with open(PAGE) as file:
            text = file.read()
        for reference in ["<script src", "<link", "@import", "url(http"]:
            self.assertNotIn(reference, text)


class Server:
    """A static web server on 127.0.0.1, as a school's site serves the
    installable folder: the folder `root` at the path `/school/tolvane/`.
    127.0.0.1 is a secure context, where service workers run."""

    def __init__(self, root, port=0):
        handler = functools.partial(QuietHandler, directory=root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                                     handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever,
                                       daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    return struct.unpack(">II", head[16:24])


class Site(unittest.TestCase):
    """The installable site folder beside the page, served as a host serves
    it: it keeps itself for use with no network, and takes a new build at
    the next opening."""

    @classmethod
    def setUpClass(cls):
        cls.site = os.path.join(os.path.dirname(PAGE), "site")
        cls.folder = tempfile.mkdtemp()
        cls.downloads = os.path.join(cls.folder, "downloads")
        os.mkdir(cls.downloads)
        cls.engine = web_engines.start(ENGINE, cls.folder, cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()
        shutil.rmtree(cls.folder)

    def serve(self, site, port=0):
        """Serves a copy of `site` under /school/tolvane/; returns the
        server and the folder's address."""
        root = tempfile.mkdtemp(dir=self.folder)
        shutil.copytree(site, os.path.join(root, "school", "tolvane"))
        server = Server(root, port)
        return server, f"http://127.0.0.1:{server.port}/school/tolvane/"

    def open(self, url, second=GOLDEN_SECOND):
        self.engine.open(url, second)
        until(lambda: self.engine.run(
            "return document.body && document.body.dataset.state") ==
            "waiting", f"the page at {url} never waited for a line")

    def kept_versions(self):
        return self.engine.run_async(
            "caches.keys().then(names => names.join('|'))")

    def run_golden(self):
        """Runs the golden transcript's question count and checks the page
        shows it exactly."""
        with open(GOLDEN, "rb") as file:
            golden = file.read().decode()
        self.engine.keys("40", ENTER)
        until(lambda: self.engine.run(
            "return document.body.dataset.state") == "waiting",
            "no closing prompt")
        self.assertEqual(golden.replace(GREETING, GREETING + "40\n", 1),
                         self.engine.run("return document.getElementById("
                                         "'log').textContent"))

    def test_manifest_and_files(self):
        with open(os.path.join(self.site, "manifest.webmanifest")) as file:
            manifest = json.load(file)
        self.assertEqual("Tolvane", manifest["name"])
        self.assertEqual("Tolvane", manifest["short_name"])
        self.assertEqual("standalone", manifest["display"])
        # The folder itself, under whatever path a host puts it.
        self.assertEqual("./", manifest["start_url"])
        self.assertEqual("./", manifest["scope"])
        sizes = set()
        for icon in manifest["icons"]:
            path = os.path.join(self.site, icon["src"])
            self.assertTrue(os.path.isfile(path), icon["src"])
            self.assertNotIn("/", icon["src"], "an icon from elsewhere")
            if icon["type"] == "image/png":
                width, height = png_size(path)
                self.assertEqual(icon["sizes"], f"{width}x{height}")
                sizes.add(width)
        # Chrome installs with a 192 and a 512 pixel icon; iOS takes the
        # apple-touch-icon, 180 pixels.
        self.assertTrue({192, 512} <= sizes)
        self.assertEqual((180, 180),
                         png_size(os.path.join(self.site, "icon-180.png")))
        with open(os.path.join(self.site, "index.html")) as file:
            index = file.read()
        with open(os.path.join(self.site, "sw.js")) as file:
            worker = file.read()
        for name in os.listdir(self.site):
            if name != "sw.js":
                self.assertIn(f'"{name}"', worker, f"{name} not kept")
        self.assertIn('href="manifest.webmanifest"', index)
        self.assertIn('rel="apple-touch-icon" href="icon-180.png"', index)
        self.assertLessEqual(
            len(index.encode()) + len(worker.encode()), 168 * 1024)
        for reference in ["http:", "https:", "//"]:
            self.assertNotIn(f'href="{reference}', index)

    def test_installs_works_offline_and_updates_at_the_next_opening(self):
        server, url = self.serve(self.site)
        try:
            self.open(url)
            state = self.engine.run_async(
                "navigator.serviceWorker.ready.then(r => r.active.state)")
            self.assertIn(state, ["activating", "activated"])
            until(lambda: self.kept_versions(), "nothing kept for offline")
            if self.engine.name == "Chromium":
                self.assertEqual([], self.engine.installability_errors())
            port = server.port
        finally:
            server.stop()
        # With the server gone, the page opens and runs exactly.
        self.open(url)
        self.run_golden()
        # A new build at the same address: the page open now is the one
        # kept, and the new one shows at the next opening.
        newer = os.path.join(self.folder, "newer")
        shutil.copytree(self.site, newer)
        with open(os.path.join(newer, "index.html")) as file:
            index = file.read()
        with open(os.path.join(newer, "index.html"), "w") as file:
            file.write(index.replace(
                "</head>", '<meta name="build" content="newer">\n</head>'))
        with open(os.path.join(newer, "sw.js")) as file:
            worker = file.read()
        with open(os.path.join(newer, "sw.js"), "w") as file:
            file.write(re.sub(r'VERSION = "[0-9a-f]+"',
                              'VERSION = "0123456789abcdef"', worker))
        server, url = self.serve(newer, port)
        try:
            marker = ("const m = document.querySelector('meta[name=build]');"
                      "return m ? m.content : 'older';")
            self.open(url)
            self.assertEqual("older", self.engine.run(marker))
            # Kept whole and taken over: the older version's files gone.
            until(lambda: re.fullmatch(r"tolvane [^|]* 0123456789abcdef",
                                       self.kept_versions()),
                  "the new build did not take over")
            self.open(url)
            self.assertEqual("newer", self.engine.run(marker))
            self.run_golden()
            for request in self.engine.requests():
                self.assertTrue(
                    request.startswith(url) or
                    request.startswith(("data:", "blob:")),
                    f"a request outside the site: {request}")
        finally:
            server.stop()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *TEST_NAMES])
