#!/usr/bin/python3
"""Tests of the web page in headless Chromium, driven as a person uses it:
by typing into its field and pressing Enter, clicking its buttons.

Usage: /usr/bin/python3 tests/web_page_test.py PATH_TO_tolvane.html
                                                [TEST_NAME...]
Needs Debian's chromium, chromium-driver and python3-selenium, and axe-core
from the npm registry in tests/node_modules (.ci/install-packages puts it
there). The page is copied alone into an empty folder and opened from disk,
as a teacher opens a downloaded file, with its clock held at a chosen second
through the DevTools protocol.
"""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tolvane_model  # noqa: E402  (beside this file)

PAGE = os.path.abspath(sys.argv[1])
TEST_NAMES = sys.argv[2:]
HERE = os.path.dirname(os.path.abspath(__file__))
AXE = os.path.join(HERE, "node_modules", "axe-core", "axe.min.js")
GOLDEN = os.path.join(HERE, "golden_transcript.txt")
GOLDEN_SECOND = 1765778400
GREETING = tolvane_model.GREETING.decode()
CLOSING = tolvane_model.CLOSING.decode()
# Generous bound on what must happen promptly: a stuck page would wait
# forever.
GUARD = 60


def start_browser(folder):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     "--window-size=1024,768",
                     f"--user-data-dir={folder}/profile"]:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                            options=options)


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
        cls.browser = start_browser(cls.folder)
        cls.browser.execute_cdp_cmd("Browser.setDownloadBehavior", {
            "behavior": "allow", "downloadPath": cls.downloads})
        cls.clock = None

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.folder)

    def tearDown(self):
        self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride",
                                     {})
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                     {"features": []})
        self.assert_no_network_request()

    # The page, and what it shows.

    def open(self, second=GOLDEN_SECOND):
        """Opens the page with its clock held at `second` (and half a
        second more, so that rounding cannot move it)."""
        if self.clock is not None:
            self.browser.execute_cdp_cmd(
                "Page.removeScriptToEvaluateOnNewDocument",
                {"identifier": self.clock})
        type(self).clock = self.browser.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument",
            {"source": f"Date.now = () => {second * 1000 + 500};"})["identifier"]
        self.browser.get(self.url)
        self.wait_for("waiting")

    def state(self):
        return self.browser.execute_script("return document.body.dataset.state")

    def wait_for(self, state):
        WebDriverWait(self.browser, GUARD, poll_frequency=0.02).until(
            lambda _: self.state() == state,
            f"the page never became {state}")

    def log(self):
        return self.browser.execute_script(
            "return document.getElementById('log').textContent")

    def type_line(self, text):
        """Types into whatever has the focus, as a person at the keyboard
        does, and presses Enter: the program's field must have it."""
        field = self.browser.switch_to.active_element
        self.assertEqual("line", field.get_attribute("id"),
                         "the field is not focused while the program waits")
        field.send_keys(text + Keys.ENTER)

    def save_as_text(self):
        saved = os.path.join(self.downloads, "tolvane.txt")
        if os.path.exists(saved):
            os.remove(saved)
        self.browser.find_element(By.ID, "save").click()
        deadline = time.monotonic() + GUARD
        while not os.path.exists(saved) or any(
                name.endswith(".crdownload")
                for name in os.listdir(self.downloads)):
            self.assertLess(time.monotonic(), deadline, "nothing was saved")
            time.sleep(0.05)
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
            self.assertFalse(self.browser.find_element(By.ID, "again")
                             .is_displayed(), "Run again while it runs")
            self.type_line(lines[1])
        self.wait_for("ended")
        return screen, out

    def assert_no_network_request(self):
        for entry in self.browser.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] != "Network.requestWillBeSent":
                continue
            url = message["params"]["request"]["url"]
            if url.startswith(("chrome:", "chrome-untrusted:")):
                continue  # the browser's own pages, before this one
            self.assertTrue(url == self.url or url.startswith(("data:",
                                                               "blob:")),
                            f"a network request: {url}")

    def assert_no_sideways_scrolling(self, label):
        widths = self.browser.execute_script(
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
        self.browser.find_element(By.ID, "line").click()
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
                status = self.browser.find_element(By.ID, "status").text
                self.assertIn("ended", status)

    def test_run_again_starts_a_new_run(self):
        self.run_lines(GOLDEN_SECOND, ["2", ""])
        again = self.browser.find_element(By.ID, "again")
        self.assertTrue(again.is_displayed())
        # Keyboard only: the focus is on Run again once the run has ended.
        self.assertEqual("again", self.browser.switch_to.active_element
                         .get_attribute("id"))
        self.browser.switch_to.active_element.send_keys(Keys.ENTER)
        self.wait_for("waiting")
        self.assertEqual(GREETING, self.log())
        self.assertFalse(again.is_displayed())
        self.type_line("1")
        self.wait_for("waiting")
        self.type_line("")
        self.wait_for("ended")
        screen, out = screen_of(GOLDEN_SECOND, ["1", ""])
        self.assertEqual(screen, self.log())
        self.assertEqual(out.encode(), self.save_as_text())

    def test_keyboard_alone_reaches_every_control(self):
        self.open()
        reached = []
        body = self.browser.find_element(By.TAG_NAME, "body")
        body.click()
        for _ in range(8):
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
            reached.append(self.browser.switch_to.active_element
                           .get_attribute("id") or
                           self.browser.switch_to.active_element.text)
        for control in ["log", "line", "Send", "save"]:
            self.assertIn(control, reached)

    def watch_the_run(self):
        """Counts, while the program runs: updates of the log once questions
        are on it, frames the page draws and presses of the mouse button
        that it handles (a whole click needs the same element under the
        pointer at both ends, and the log moves on under it)."""
        self.browser.execute_script("""
            const log = document.getElementById('log');
            const running = () => document.body.dataset.state === 'running';
            window.probe = {updates: 0, frames: 0, presses: 0};
            new MutationObserver(() => {
              if (running() && log.textContent.length > 1000) probe.updates++;
            }).observe(log, {childList: true, characterData: true,
                             subtree: true});
            const frame = () => {
              if (running()) probe.frames++;
              requestAnimationFrame(frame);
            };
            requestAnimationFrame(frame);
            document.addEventListener('mousedown', () => {
              if (running()) probe.presses++;
            });""")

    def probe(self):
        return self.browser.execute_script("return window.probe")

    def test_ten_thousand_questions_on_the_page_and_saved(self):
        self.open()
        self.type_line("10000")
        self.wait_for("waiting")
        screen, out = screen_of(GOLDEN_SECOND, ["10000", ""])
        self.assertEqual(out.encode(), self.save_as_text())
        self.assertTrue(self.browser.execute_script(
            "return document.getElementById('log').textContent"
            ".endsWith(arguments[0])", CLOSING))

    def end_in_view(self):
        """True when the last characters of the log are inside its visible
        box."""
        return self.browser.execute_script("""
            const log = document.getElementById('log');
            const text = log.lastElementChild.firstChild;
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
                WebDriverWait(self.browser, 2, poll_frequency=0.05).until(
                    lambda _: self.end_in_view(),
                    f"the closing prompt is out of view after {count}")

    def text_at_top(self):
        """The log's text at the top of its visible box."""
        return self.browser.execute_script("""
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
            }
            return node.textContent.substr(offset, 200);""")

    def test_a_user_who_scrolled_up_stays_put(self):
        self.open()
        self.watch_the_run()
        self.type_line("1000000")
        WebDriverWait(self.browser, GUARD, poll_frequency=0.02).until(
            lambda _: self.probe()["updates"] > 2, "no output")
        log = self.browser.find_element(By.ID, "log")
        ActionChains(self.browser).scroll_from_origin(
            ScrollOrigin.from_element(log), 0, -600).perform()
        # Once the browser's smooth scroll has come to rest.
        time.sleep(0.5)
        seen = self.text_at_top()
        updates = self.probe()["updates"]
        time.sleep(0.3)
        self.assertEqual("running", self.state(), "the run is too short")
        self.assertGreater(self.probe()["updates"], updates,
                           "no more output came")
        self.assertEqual(seen, self.text_at_top(), "the log moved")
        self.assertFalse(self.end_in_view())
        # A key in the field brings the end back, and it is followed again
        # to the closing prompt.
        self.browser.find_element(By.ID, "line").send_keys("x")
        WebDriverWait(self.browser, 2, poll_frequency=0.05).until(
            lambda _: self.end_in_view(), "the end did not come back")
        self.wait_for("waiting")
        WebDriverWait(self.browser, 2, poll_frequency=0.05).until(
            lambda _: self.end_in_view(), "the closing prompt is out of view")

    def test_printed_page_holds_the_whole_run(self):
        self.open()
        self.type_line("20")
        self.wait_for("waiting")
        pdf = base64.b64decode(self.browser.print_page())
        path = os.path.join(self.folder, "printed.pdf")
        with open(path, "wb") as file:
            file.write(pdf)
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
        x, y = self.browser.execute_script(
            "const r = document.getElementById('log')"
            ".getBoundingClientRect();"
            "return [r.x + r.width / 2, r.y + r.height / 2];")
        self.type_line("300000")
        # Presses into the log as soon as the run has begun, as a person does
        # to scroll back: the browser hands each on only once the page has
        # taken it, so a page that held the thread to the end would take
        # none of them while it ran. The run is long enough (most of a
        # second here) for a browser that takes a press a frame or two late.
        for _ in range(3):
            for kind in ["mousePressed", "mouseReleased"]:
                self.browser.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": kind, "x": x, "y": y, "button": "left",
                    "clickCount": 1})
        self.wait_for("waiting")
        probe = self.probe()
        print(f"\n300000 questions: while it ran, {probe['updates']} updates "
              f"of the log, {probe['frames']} frames, {probe['presses']} of 3 "
              f"presses handled", file=sys.stderr)
        self.assertGreater(probe["presses"], 0, "no press handled while it ran")
        self.assertGreater(probe["frames"], 1, "no frame drawn while it ran")
        self.assertGreater(probe["updates"], 1, "questions only at the end")

    def test_fits_a_phone_and_200_percent_zoom(self):
        # A phone 375 CSS pixels wide, and a 1280 by 800 screen at 200%.
        for label, width, height in [("phone", 375, 812),
                                     ("200% zoom", 640, 400)]:
            with self.subTest(label):
                self.browser.execute_cdp_cmd(
                    "Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": 2,
                     "mobile": label == "phone"})
                self.run_lines(GOLDEN_SECOND, ["3", ""])
                self.assert_no_sideways_scrolling(label)
                for control in ["line", "save", "again"]:
                    element = self.browser.find_element(By.ID, control)
                    self.assertLessEqual(
                        element.rect["x"] + element.rect["width"], width,
                        f"{control} off the screen, {label}")

    def test_axe_finds_no_violation(self):
        with open(AXE) as file:
            axe = file.read()
        for scheme in ["light", "dark"]:
            for moment in ["waiting", "ended"]:
                with self.subTest(f"{scheme}, {moment}"):
                    self.browser.execute_cdp_cmd(
                        "Emulation.setEmulatedMedia",
                        {"features": [{"name": "prefers-color-scheme",
                                       "value": scheme}]})
                    self.open()
                    self.type_line("2")
                    self.wait_for("waiting")
                    if moment == "ended":
                        self.type_line("")
                        self.wait_for("ended")
                    self.browser.execute_script(axe)
                    result = self.browser.execute_async_script(
                        "const done = arguments[arguments.length - 1];"
                        "axe.run(document, {resultTypes: ['violations']})"
                        "  .then(r => done(r.violations.map("
                        "    v => v.id + ': ' + v.nodes.map("
                        "      n => n.target.join(' ')).join(', '))));")
                    self.assertEqual([], result)

    def test_page_is_one_small_file(self):
        # Nothing beside it: no script, style, font or image from elsewhere;
        # and small enough to load at once on a school's network.
        self.assertLessEqual(os.path.getsize(PAGE), 112 * 1024)
        with open(PAGE) as file:
            text = file.read()
        for reference in ["<script src", "<link", "@import", "url(http"]:
            self.assertNotIn(reference, text)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *TEST_NAMES])
