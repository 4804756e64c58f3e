"""Folding: answers hidden and shown, one block or all, during a run and
after it, with the reader's line kept and the choice kept.
"""
import os

from web_engines import ENTER, ESCAPE, TAB
from harness import (
    PAGE, GOLDEN_SECOND, GREETING, CLOSING, until, screen_of, Page, Server)


class Folding(Page):

    def line_at_top(self):
        """The whole line of the log's text at the top of its visible box."""
        return self.engine.run(self.CARET_AT_TOP + """
            const text = node.textContent;
            const end = text.indexOf('\\n', offset);
            return text.slice(text.lastIndexOf('\\n', offset - 1) + 1,
                              end < 0 ? text.length : end);""")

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

    def open_seeing_choice(self, hidden):
        """Opens the page until it opens with the choice of hiding answers
        last made. Chromium hands a write to local storage on to the
        process that keeps it in a message of its own: a page opened in
        another process just after may still read the value before."""
        until(lambda: self.open() or self.hidden_at_opening() == hidden,
              f"the page does not open with answers {hidden and 'hidden'}"
              f"{not hidden and 'shown'}", timeout=10, every=0)

    def assert_folded(self, count, label):
        folds = self.folds()
        self.assertEqual(list(range(1, count + 1)), [f[0] for f in folds],
                         f"{label}: a button per question")
        for number, name, expanded, shown, button in folds:
            self.assertEqual(
                [f"Answers to question {number}", "false", False, True],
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
            self.assertEqual([2, "Answers to question 2", "true", True,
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
            self.assertEqual("Answers to question 3", self.engine.run(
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
                    self.run_again()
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
