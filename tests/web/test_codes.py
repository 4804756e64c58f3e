"""Set codes and class sets: every run's code, Open set, links to a set and
their refusals, and a class set printed in one press.
"""
import io
import os
import re
import subprocess
import time
import zipfile

import tolvane_model
from web_engines import ENTER, TAB
from harness import GOLDEN_SECOND, GREETING, until, screen_of, Page


class Codes(Page):

    def set_shown(self):
        return self.engine.run("return document.getElementById('set').textContent")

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
        # Past the earlier runs' last question number (4): how many of its
        # questions a streaming screenful shows depends on the log's height.
        until(lambda: max(map(int, re.findall(r"(?m)^([0-9]+)\. A ", self.log())),
                          default=0) > 4, "no questions")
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
        # Where the run under way stopped, said once.
        self.assertTrue(log[:-len(screen7[:-1])].endswith("[Stopped, to open set 7.]\n"))
        self.assertEqual(1, log.count("[Stopped, to open set"))
        self.assertEqual("Set 7", self.set_shown())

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
        # A page opened from a link it cannot follow runs nothing, says so
        # where the eye falls (in the empty console's box, and in the
        # status, which has the focus) naming what it did not understand,
        # and offers Run again. So for any fragment but a set's and
        # How to use: a name it does not know in any case, a count with no
        # set, one too long to be a link.
        said = """
            const s = document.getElementById('status');
            const log = document.getElementById('log');
            return [s.textContent, document.activeElement.id, log.textContent,
                    getComputedStyle(log, '::before').content];"""
        for fragment, named in [("#set=five", '"five"'), ("#SET=12", '"SET"'),
                                ("#questions=5", "no set code"), ("#top", '"top"'),
                                ("#set=1&" + "x" * 3000, "3,006 characters")]:
            with self.subTest(fragment[:20]):
                self.engine.open("about:blank", GOLDEN_SECOND)
                self.engine.open(self.url + fragment, GOLDEN_SECOND)
                until(lambda: named in self.engine.run(said)[0], f"no word of {fragment[:20]}")
                until(lambda: self.shown("again"), "no Run again")
                status, focused, log, shown = self.engine.run(said)
                self.assertEqual(["status", ""], [focused, log])
                self.assertNotEqual("none", shown, "not in the console's box")
                self.assertEqual(status, self.engine.run(
                    "return document.getElementById('log').dataset.refused"))
                self.assertEqual("ended", self.state())
                self.assertEqual("", self.set_shown())
        # Run again then runs, and the console's box holds the run alone.
        self.engine.click("again")
        self.wait_for("waiting")
        self.assertEqual(GREETING, self.log())
        self.assertEqual("none", self.engine.run(
            "return getComputedStyle(document.getElementById('log'), '::before').content"))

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
        # Every sheet names its set, read back from the PDF: each student's
        # worksheet on two sheets (two questions a sheet), each with the
        # name line, then the key's title with the first key, each key on
        # a sheet, in the same order.
        header = re.compile(r"(?:Tolvane )?(?:Answer key )?(Set [0-9]+(?: answer key)?"
                            r"(?:, sheet [0-9]+ of [0-9]+)?) ")
        want = ([f"Set {code}, sheet {k} of 2" for code in codes for k in (1, 2)] +
                [f"Set {code} answer key" for code in codes])
        self.assertEqual(want, [header.match(page)[1] if header.match(page) else page[:40]
                                for page in pages])
        for page in pages[:8]:
            self.assertIn("Name: ____", page)
        for i, code in enumerate(codes):
            out = tolvane_model.transcript(code, b"3\n\n").decode()
            sheet = " ".join(pages[2 * i:2 * i + 2])
            key = pages[8 + i]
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

    def class_set_said(self):
        return self.engine.run("return document.getElementById('class-set-said').textContent")

    def test_a_class_set_is_one_thing_printed_saved_and_made_again(self):
        # A teacher makes a class set of 4 students with 3 questions each,
        # and later, in other seconds, prints it (pressing twice) and saves
        # it for Moodle and as QTI: every one has the same codes.
        first = (200 * GOLDEN_SECOND) % 2 ** 32
        codes = [first + k for k in range(4)]
        self.open()
        self.engine.click("class-set-button")
        self.engine.run("document.getElementById('students').value = '4';"
                        "document.getElementById('class-questions').value = '3';")
        self.engine.click("make-class-set")
        made = f"Class set of 4 × 3, codes {codes[0]} to {codes[-1]}."
        until(lambda: self.class_set_said() == made, "no class set made")
        link = self.engine.run("return document.getElementById('class-set-link').href")
        self.assertEqual(self.url + f"#class={first}&students=4&questions=3", link)
        # The clock goes on: a minute later, as the teacher comes back.
        self.engine.run("""
            const now = Date.now;
            Date.now = () => now() + 60000;
            window.printed = 0;
            window.print = () => { ++window.printed; };""")
        self.engine.click("print-class-set")
        self.engine.click("print-class-set")
        until(lambda: self.engine.run("return window.printed") == 1,
              f"no print: {self.class_set_said()}")
        time.sleep(1)
        self.assertEqual(1, self.engine.run("return window.printed"), "printed twice")
        sheets = self.engine.run("""
            window.dispatchEvent(new Event('beforeprint'));
            const headings = [...document.querySelectorAll('#print .sheet > .heading')]
              .map((heading) => heading.textContent);
            window.dispatchEvent(new Event('afterprint'));
            return headings;""")
        # Each student's worksheet (two sheets) and key, and no other set.
        self.assertEqual([f"Set {code}, sheet {k} of 2" for code in codes for k in (1, 2)] +
                         [f"Set {code} answer key" for code in codes], sheets)
        moodle = self.downloaded("save-class-moodle", f"tolvane-class-{first}.xml")
        self.assertEqual([f"Set {code}, question {k}" for k in (1, 2, 3) for code in codes],
                         re.findall(r"<name><text>(.*?)</text>", moodle.decode()))
        qti = self.downloaded("save-class-qti", f"tolvane-class-{first}.zip")
        with zipfile.ZipFile(io.BytesIO(qti)) as package:
            tests = sorted(name for name in package.namelist() if name.startswith("test-"))
        self.assertEqual(sorted(f"test-{code}.xml" for code in codes), tests)
        self.assertEqual(made, self.class_set_said())
        # Made again from its link, in another second: the same file.
        self.engine.open("about:blank", GOLDEN_SECOND + 1000)
        self.engine.open(link, GOLDEN_SECOND + 1000)
        self.wait_for("waiting")
        until(lambda: self.class_set_said() == made, "the link did not make it again")
        self.assertEqual(["4", "3"], self.engine.run(
            "return [document.getElementById('students').value,"
            " document.getElementById('class-questions').value]"))
        self.assertEqual(moodle, self.downloaded("save-class-moodle", f"tolvane-class-{first}.xml"))
        # Make class set makes another, from the clock's second now.
        self.engine.click("make-class-set")
        again = (200 * (GOLDEN_SECOND + 1000)) % 2 ** 32
        until(lambda: self.class_set_said() ==
              f"Class set of 4 × 3, codes {again} to {again + 3}.", "no new class set")

    def test_open_set_over_a_waiting_run_says_it_stopped_there(self):
        # The run waits at its prompt, as a console's program does, and a
        # set is opened: the prompt is left with the stop said after it.
        self.open()
        self.open_set("7")
        self.wait_for("waiting")
        self.assertEqual(GREETING + "[Stopped, to open set 7.]\n" + GREETING, self.log())
        self.assertEqual("Set 7", self.set_shown())
        self.engine.click("line")
        self.type_line("1")
        self.wait_for("waiting")
        self.type_line("")
        self.wait_for("ended")
        self.assertEqual(screen_of(7, ["1", ""])[1].encode(), self.save_as_text(7))
