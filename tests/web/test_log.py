"""The log and following: a run of any length within memory, the newest
lines up to the scrollback, the end kept in view until the reader goes
up, and the reader's place kept.
"""
import re
import sys
import time

import tolvane_model
from web_engines import ARROW_DOWN, ARROW_UP, END, ENTER, ESCAPE, PAGE_UP, SHIFT, TAB
from harness import (
    GOLDEN_SECOND, CLOSING, GUARD, TALLEST_LOG, QUESTION_LINES,
    SAVE_BUDGET, MOST_MEMORY, MOST_PAGE_MEMORY, until, screen_of, Page)


class Log(Page):

    def scrollback_lines(self):
        """The lines the log keeps: as many as fill 4 million CSS pixels at
        its line height."""
        return self.engine.run(
            "return Math.floor(4e6 / parseFloat(getComputedStyle("
            "document.getElementById('log')).lineHeight))")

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
        # The run no longer goes on: the notice says it was.
        ended = self.engine.run("return document.getElementById('notice').textContent")
        self.assertTrue(ended.startswith("This run was longer than the page keeps"), ended)
        self.assertNotIn("goes on", ended)
        saved = self.save_as_text().decode()
        self.assertLessEqual(len(saved), SAVE_BUDGET)
        self.assertGreater(len(saved), SAVE_BUDGET - 4096)
        self.assertTrue(saved.endswith(" s\n\n"), "not a question's end")
        begun = self.assert_start_of_run(saved, GOLDEN_SECOND, "budget")
        self.assertIn(f"the first {begun:,} questions", notice)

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

    def text_at_top(self):
        """The log's text at the top of its visible box."""
        return self.engine.run(self.CARET_AT_TOP + """
            return node.textContent.substr(offset, 200);""")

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
