"""The run and Stop: the program's text as a console shows it, each
line typed reaching it, Run again, Stop, errors, and what comes in pieces.
"""
import time

from web_engines import ENTER, ESCAPE, TAB
from harness import (
    GOLDEN, GOLDEN_SECOND, GREETING, CLOSING, SAVE_BUDGET, until,
    screen_of, Page)


class Run(Page):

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
        until(lambda: not self.shown("again"), "Run again during the run", timeout=2)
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
                # Stop goes once the focus it had has moved, frames later.
                until(lambda: not self.shown("stop"), "Stop after the run ended",
                      timeout=2)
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
                self.run_again()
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

    def test_stop_pressed_twice_starts_no_run(self):
        # A double click on Stop: Run again comes up where Stop was, and
        # takes no press within half a second of Stop's.
        self.open()
        for attempt in range(3):
            self.engine.click("line")
            self.type_line("2147483647")
            until(lambda: self.shown("stop"), "no Stop")
            x, y = self.engine.run("""
                const box = document.getElementById('stop').getBoundingClientRect();
                window.pressedAt = [];
                document.addEventListener('mousedown', () => pressedAt.push(performance.now()),
                                          {capture: true});
                return [box.left + box.width / 2, box.top + box.height / 2];""")
            self.engine.press(x, y)
            self.wait_for("ended")
            # The double click's second press, on Run again or on Stop in
            # the frames before it goes: neither starts a run.
            self.engine.press(x, y)
            gap = self.engine.run("return pressedAt[1] - pressedAt[0]")
            until(lambda: self.engine.run(
                "return document.elementFromPoint(arguments[0], arguments[1]).id",
                x, y) == "again", "Run again is not where Stop was", timeout=2)
            time.sleep(1)
            if gap < 450:
                break
            # The second press came too late to be a double click's.
            self.run_again()
            self.wait_for("waiting")
        self.assertLess(gap, 450, "no double click in three tries")
        self.assertEqual("ended", self.state(), "the second press started a run")
        self.assertIn("You stopped the run", self.status())
        self.assertTrue(self.shown("again"))
        self.assertFalse(self.log().endswith(GREETING))
        self.run_again()
        self.wait_for("waiting")
        self.assertTrue(self.log().endswith(GREETING))
