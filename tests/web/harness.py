"""The browser suite's shared harness: the page opened from disk in one
browser for the whole suite, with its clock held at a chosen second, and
what the tests of every concern do with it: typing a line, waiting for a
state, reading the log, saving, printing and folding. The tests of each
concern are in the files beside it (test_*.py); tests/web_page_test.py
runs them.
"""
import functools
import http.server
import os
import re
import shutil
import socket
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

from selenium.common.exceptions import InvalidSessionIdException
from urllib3.exceptions import ReadTimeoutError

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import tolvane_model  # noqa: E402  (in tests/)
import web_engines  # noqa: E402
from web_engines import ENTER, SCROLL_TO_QUESTION

ARGS = sys.argv[1:]
ENGINE = (ARGS[ARGS.index("--engine") + 1] if "--engine" in ARGS
          else "chromium")
PAGE = os.path.abspath(ARGS[0])
TEST_NAMES = [a for a in ARGS[1:] if not a.startswith("--") and a != ENGINE]
HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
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
# browser holds beyond its memory with the page at its prompt, within what
# a phone gives a page. What is live is Save's budget and the scrollback's
# 20 MiB; WebKit lets its garbage grow to some as much again before it
# collects: with the screenful drawn in place, 167 to 207 MiB in ten runs
# on a loaded machine (179 to 219 MiB when each frame's screenful was a
# block put back on the page).
SAVE_BUDGET = 72 << 20
MOST_MEMORY = 1.5e9
MOST_PAGE_MEMORY = 256 << 20


def until(condition, message, timeout=GUARD, every=0.02):
    """Waits until `condition()` is true; fails with `message` at the
    timeout."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(message)
        time.sleep(every)


def read_whole(path):
    """The bytes of the download at `path`, once written whole: its size no
    longer changes."""
    size = -1
    while size != os.path.getsize(path):
        size = os.path.getsize(path)
        time.sleep(0.1)
    with open(path, "rb") as file:
        return file.read()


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

    # One browser for the whole suite, whatever file a test is in: started
    # for the first test and quit when the suite ends. `engine` is the
    # base class's, so that a browser started again serves every file.
    engine = None

    @classmethod
    def setUpClass(cls):
        if Page.engine is not None:
            return
        Page.folder = tempfile.mkdtemp()
        Page.downloads = os.path.join(Page.folder, "downloads")
        os.mkdir(Page.downloads)
        page_folder = os.path.join(Page.folder, "page")
        os.mkdir(page_folder)
        Page.url = "file://" + shutil.copy(PAGE, page_folder)
        Page.engine = web_engines.start(ENGINE, Page.folder, Page.downloads)

    @staticmethod
    def end_browser():
        """Quits the suite's browser, if one was started."""
        if Page.engine is not None:
            Page.engine.quit()
            Page.engine = None
            shutil.rmtree(Page.folder)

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
        Page.engine = web_engines.start(ENGINE, self.folder, self.downloads)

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
        return read_whole(os.path.join(self.downloads, name))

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

    def run_again(self):
        """Presses Run again as a person does who has read how the run
        ended: more than half a second after Stop, sooner than which it
        takes no press."""
        time.sleep(0.6)
        self.engine.click("again")

    def downloaded(self, button, name):
        """Clicks `button` and returns the bytes of the one file it saves,
        which must be named `name`."""
        for old in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, old))
        self.engine.click(button)
        path = os.path.join(self.downloads, name)
        until(lambda: os.listdir(self.downloads) == [name] and os.path.getsize(path) > 0,
              f"{name} was not saved: {os.listdir(self.downloads)}")
        return read_whole(path)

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

    def axe_violations(self):
        with open(AXE) as file:
            self.engine.run(file.read())
        return self.engine.run_async(
            "axe.run(document, {resultTypes: ['violations']})"
            "  .then(r => r.violations.map("
            "    v => v.id + ': ' + v.nodes.map("
            "      n => n.target.join(' ')).join(', ')))")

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

    def set_hide_answers(self, checked):
        if self.engine.run("return document.getElementById('hide-answers')"
                           ".checked") != checked:
            self.engine.click("hide-answers")

    def hidden_at_opening(self):
        return self.engine.run(
            "return document.getElementById('hide-answers').checked")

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

    def frames(self, count=3):
        """Waits for the page to draw `count` frames."""
        self.engine.run_async(
            "new Promise(r => { let n = arguments[0]; const f = () => "
            "--n > 0 ? requestAnimationFrame(f) : r(); "
            "requestAnimationFrame(f); })".replace("arguments[0]", str(count)))

    def scroll_to_question(self, k):
        """Scrolls the log so that question `k`'s first line is at its top,
        as a reader who scrolled there sees it: its block first, and once
        that is laid out (a block out of view is not), the line."""
        for line in [False, True]:
            self.assertTrue(self.engine.run(SCROLL_TO_QUESTION, k, line),
                            f"no question {k} in the log")
            self.frames()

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
                  'aria-describedby')).previousElementSibling.textContent,
                verdict: document.getElementById(
                  i.getAttribute('aria-describedby')).dataset.verdict || null,
                invalid: i.getAttribute('aria-invalid')})),
              status: form.querySelector('.status').textContent,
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

    def open_set(self, code_text):
        """Types `code_text` into Set code and presses Enter, by keyboard."""
        self.engine.click("set-code")
        self.engine.run("document.getElementById('set-code').value = '';")
        self.engine.keys(code_text, ENTER)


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
