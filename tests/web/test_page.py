"""The page as a whole: keyboard alone, a phone's width and 200% zoom, axe,
what screen readers hear, How to use, and the page's size.
"""
import os

from web_engines import ENTER, ESCAPE, TAB
from harness import PAGE, GOLDEN_SECOND, GREETING, CLOSING, until, Page


class PageAsAWhole(Page):

    def assert_no_sideways_scrolling(self, label):
        widths = self.engine.run(
            "const log = document.getElementById('log');"
            "return [document.documentElement.scrollWidth, window.innerWidth,"
            "        log.scrollWidth, log.clientWidth];")
        self.assertLessEqual(widths[0], widths[1], f"page wider, {label}")
        self.assertLessEqual(widths[2], widths[3], f"log wider, {label}")

    def test_keyboard_alone_reaches_every_control(self):
        self.open()
        reached = []
        self.engine.run("document.activeElement.blur();")
        for _ in range(16):
            self.engine.keys(TAB)
            reached.append(self.engine.run(
                "const a = document.activeElement;"
                "return a.id || a.textContent;"))
        for control in ["log", "line", "send-button", "save", "save-moodle",
                        "save-qti", "print-button", "hide-answers", "set-code",
                        "open-button", "class-set-button", "practice-button",
                        "report-button"]:
            self.assertIn(control, reached)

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
        # Once, as the output stops: how much came, and how to read it.
        self.assertEqual("The program wrote 300 questions. Tab to the console to "
                         f"read them. {CLOSING}", self.engine.run(spoken))
        self.assertGreater(len(self.log()), 100000)
        self.assertLessEqual(max(self.live_regions()), 2000)
        self.type_line("")
        self.wait_for("ended")
        self.assertIn("ended", self.status())
        self.assertLessEqual(max(self.live_regions()), 2000)

    def test_a_line_typed_at_once_after_run_again_reaches_the_program(self):
        self.open()
        self.type_line("1")
        self.wait_for("waiting")
        self.type_line("")
        self.wait_for("ended")
        # Run again by keyboard, and the count typed straight after it: the
        # focus is on the line before the button goes, so that a screen
        # reader follows it there, into the field, rather than losing it
        # with the button (and taking the keys typed next as its own).
        self.engine.run("""
            const again = document.getElementById('again');
            const hidden = Object.getOwnPropertyDescriptor(HTMLElement.prototype, 'hidden');
            window.focusAsHidden = [];
            Object.defineProperty(again, 'hidden', {
              get() { return hidden.get.call(this); },
              set(value) {
                if (value) focusAsHidden.push(document.activeElement.id);
                hidden.set.call(this, value);
              }});
            again.focus();""")
        self.engine.keys(" ", "2", ENTER)
        until(lambda: self.state() == "waiting" and
              "\n2. A " in self.log().split("Number of questions? ")[-1],
              f"the line typed after Run again was lost: {self.status()!r}")
        self.assertEqual("line", self.engine.active_id())
        until(lambda: self.engine.run("return window.focusAsHidden.length"),
              "Run again stays", timeout=2)
        self.assertEqual(["line"], self.engine.run("return window.focusAsHidden"))

    def test_page_is_one_small_file(self):
        # Nothing beside it: no script, style, font or image from elsewhere;
        # and small enough to load at once on a school's network: the
        # program, the page's own script and style, its record of practice
        # and class report among them.
        self.assertLessEqual(os.path.getsize(PAGE), 192 * 1024)
        with open(PAGE) as file:
            text = file.read()
        for reference in ["<script src", "<link", "@import", "url(http"]:
            self.assertNotIn(reference, text)

    def how_to(self):
        """Whether How to use is open, and the focused element's id."""
        return self.engine.run(
            "return [document.getElementById('how-to').open,"
            " document.activeElement.id]")

    def test_how_to_use_opens_by_keyboard_and_by_link_and_closes(self):
        self.open()
        self.assertEqual([False, "line"], self.how_to())
        # By keyboard: Tab to the button and press Enter; the title takes
        # the focus, so that the instructions are read from their start.
        for _ in range(20):
            if self.engine.active_id() == "how-to-button":
                break
            self.engine.keys(TAB)
        self.engine.keys(ENTER)
        until(lambda: self.how_to() == [True, "how-to-title"], "How to use did not open")
        text = self.engine.run("return document.getElementById('how-to').textContent")
        for words in ["Hide answers", "Check", "Set code", "Class set", "Save for Moodle"]:
            self.assertIn(words, text)
        # Esc closes it, as a dialog closes, and the focus goes back.
        self.engine.keys(ESCAPE)
        until(lambda: self.how_to() == [False, "how-to-button"], "How to use did not close")
        self.assertEqual("waiting", self.state(), "the run did not wait on")
        self.engine.click("how-to-button")
        self.engine.click("close-how-to")
        until(lambda: self.how_to() == [False, "how-to-button"], "Close did not close it")
        # A link to the page ending #how-to opens it, and the run still
        # starts, for a reader to go back to.
        self.engine.open(self.url + "#how-to", GOLDEN_SECOND)
        self.wait_for("waiting")
        until(lambda: self.how_to()[0], "#how-to did not open it")
        self.assertEqual(GREETING, self.log())
        self.assertEqual([], self.axe_violations())
