"""Checking a student's typed answers and the working: the forms, their
marks and words, the slips named, answers carried forward, and what was
typed kept.
"""
import math
import re

from web_engines import END, ENTER, ESCAPE, TAB
from harness import GOLDEN_SECOND, until, screen_of, Page


class Checking(Page):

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
            self.assertEqual(
                f"Question 2: 1 of 5 correct; not correct yet: acceleration of the "
                f"{small}; close: speed; cannot read: acceleration of the {big}; "
                f"not answered: period", form["status"])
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
            self.assertEqual(
                f"Question 2: 2 of 5 correct; not correct yet: acceleration of the "
                f"{small}; close: speed; not answered: period", form["status"])
            # Tab goes on to Check, Show the working, then to the question's
            # Answers button.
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
            self.assertEqual(
                f"Question 2: 2 of 5 correct; not correct yet: acceleration of the "
                f"{small}; close: speed; not answered: period", form["status"])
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
            # Each step worked right from the wrong force: its own mark.
            for got, earlier in zip(said[1:4], ["your force", "your force",
                                                f"your acceleration of the {small}"]):
                self.assertTrue(got.startswith(
                    f"Follows from {earlier}: this step is right, so mend {earlier} "
                    f"first."), got)
            self.assertTrue(said[4].startswith("Not correct yet: ") and
                            "hours" in said[4] and "or write h after it" in said[4], said[4])
            self.assertEqual(["✗", "↳", "↳", "↳", "✗"], [f["mark"] for f in form["fields"]])
            self.assertEqual(
                "Question 2: 0 of 5 correct, 3 follow from an earlier answer; "
                "not correct yet: force, period", form["status"])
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
            # It says what it will do, with no expanded state besides.
            self.assertEqual(["Show the working", None], button[:2])
            self.engine.keys(ENTER)
            working = self.engine.run("""
                const list = document.getElementById(arguments[0]);
                return {hidden: list.hidden,
                        button: document.activeElement.textContent,
                        names: [...list.querySelectorAll('math')].map(
                          e => [e.getAttribute('alttext'), e.previousElementSibling.textContent,
                                e.getAttribute('aria-hidden')]),
                        steps: [...list.querySelectorAll('li')].map(li => li.textContent)};
                """, button[2])
            self.assertFalse(working["hidden"])
            self.assertEqual("Hide the working", working["button"])
            self.assertEqual(5, len(working["names"]))
            # A screen reader reads each formula's words, the masses told
            # apart, not its structure.
            for alttext, words, hidden in working["names"]:
                self.assertEqual([alttext, "true"], [words, hidden])
            self.assertIn("capital M", working["names"][0][0])
            self.assertIn("capital M", working["names"][2][0])
            for step, printed in zip(working["steps"], [f"≈ {F} N", f"≈ {am} m/s/s",
                                                        f"≈ {aM} m/s/s", f"≈ {v} m/s",
                                                        f"≈ {T} s"]):
                self.assertTrue(step.endswith(printed), step)
            self.assertIn(f"6.67e-11 × {m:g} × {M:g} / ({r:g})²", working["steps"][0])
            self.assertEqual([], self.axe_violations())
            self.engine.keys(ENTER)
            self.assertEqual([True, "Show the working"], self.engine.run(
                "return [document.getElementById(arguments[0]).hidden,"
                " document.activeElement.textContent]", button[2]))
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

    def test_every_question_on_the_page_has_its_form(self):
        # A screen reader finds a question's form wherever it reads, not
        # only near the view: after three runs, the first run's questions,
        # far above the view at the end, have theirs, each just before its
        # own question's button.
        forms = """
            return [...document.querySelectorAll('#log button.fold')].map(b =>
              b.previousElementSibling && b.previousElementSibling.matches('form.check')
                ? document.getElementById(b.previousElementSibling
                    .getAttribute('aria-labelledby')).textContent : null);"""
        try:
            self.run_with_answers_hidden("4")
            for _ in range(2):
                self.type_line("")
                self.wait_for("ended")
                self.run_again()
                self.type_line("4")
                self.wait_for("waiting")
            self.assertGreater(self.engine.run(
                "return document.getElementById('log').scrollHeight / "
                "document.getElementById('log').clientHeight"), 3, "the log is short")
            want = [f"Check your answers to question {k}" for k in [1, 2, 3, 4] * 3]
            try:
                until(lambda: self.engine.run(forms) == want, "")
            except AssertionError:
                self.assertEqual(want, self.engine.run(forms), "a question without its form")
        finally:
            self.forget_hide_answers()

    def test_what_a_student_typed_outlives_the_form(self):
        # Of 2000 questions, the 100 nearest the view have a form; a form
        # that leaves with what a student typed comes back with it.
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
            self.assertLessEqual(self.engine.run(forms), 100)
            self.engine.run("document.getElementById('line').focus();"
                            "const log = document.getElementById('log');"
                            "log.scrollTop = log.scrollHeight;")
            until(lambda: self.engine.run(
                "return !document.getElementById(arguments[0])", field),
                "question 1's form stays far from the view")
            self.assertLessEqual(self.engine.run(forms), 100)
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
            # A reader who follows the run: in the log, the End key. (In
            # Chromium the log has been seen to stop following by itself
            # as Save's notice comes under it a second into a long run; that
            # is the log's to mend, and no part of what this test asks.)
            until(lambda: self.probe()["updates"] > 0, "no output")
            self.engine.run("document.getElementById('log').focus({preventScroll: true});")
            self.engine.keys(END)
            # Once the screenful streams: the run's first questions have
            # left the page. Before, while little has come, the page holds
            # its text, and may give the questions there their forms.
            until(lambda: self.probe()["updates"] > 2 and "\n1. A " not in self.log(),
                  "no streaming screenful")
            self.assertEqual(0, self.engine.run(forms), "forms on a streaming screenful")
            self.engine.wheel("log", -600)
            until(lambda: self.engine.run(forms) > 0, "no form near a reader gone up")
            self.assertEqual("running", self.state())
            self.engine.keys(ESCAPE)
            self.wait_for("ended")
        finally:
            self.forget_hide_answers()
