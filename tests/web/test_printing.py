"""Printing: the whole run on paper, worksheets and their keys, runs under
their codes, a served worksheet's QR code and the instructions, read back
from PDF.
"""
import os
import re
import subprocess

from harness import PAGE, GOLDEN_SECOND, CLOSING, until, screen_of, Page, Server


class Printing(Page):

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
            # Twenty questions on ten sheets, each naming its set.
            self.assertTrue(sheet.startswith(f"Set {GOLDEN_SECOND}, sheet 1 of 10\nTolvane\n(NOTE: "))
            for k in range(2, 11):
                self.assertIn(f"Set {GOLDEN_SECOND}, sheet {k} of 10\n", sheet)
            for k in range(1, 8):
                self.assertIn(f"Set {GOLDEN_SECOND} answer key, sheet {k} of 7", key)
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
        # Every sheet names its set, on paper.
        for page in sheets:
            if page.strip():
                self.assertRegex(" ".join(page.split()),
                                 rf"^(Tolvane )?(Answer key )?Set {GOLDEN_SECOND}[ ,]")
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
        for control in ["Save as text", "Hide answers", "Answers to question", "▸"]:
            self.assertNotIn(control, text)

    def printed_text(self):
        """What the page puts on paper now: the text of its print element
        between beforeprint and afterprint."""
        return self.engine.run("""
            window.dispatchEvent(new Event('beforeprint'));
            const p = document.getElementById('print');
            const result = [p.textContent, p.querySelectorAll('svg').length];
            window.dispatchEvent(new Event('afterprint'));
            return result;""")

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
            at = [sheet.index(f"Set {GOLDEN_SECOND}\n"), sheet.index("Set 1767435600, sheet 1 of 2\n")]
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

    def test_the_instructions_printed_on_their_own(self):
        if not self.engine.can_print:
            self.skipTest(f"{self.engine.name} prints no PDF for a test")
        self.run_lines(GOLDEN_SECOND, ["1", ""])
        # Print these instructions, in the dialog: the instructions go on
        # paper in place of the log, read back from the PDF.
        self.engine.run("window.printed = 0; window.print = () => { ++window.printed; };")
        self.engine.click("how-to-button")
        self.engine.click("print-how-to")
        until(lambda: self.engine.run("return window.printed") == 1, "no print")
        self.assertFalse(self.engine.run("return document.getElementById('how-to').open"))
        path = os.path.join(self.folder, "how-to.pdf")
        with open(path, "wb") as file:
            file.write(self.engine.print_pdf())
        words = " ".join(subprocess.run(["pdftotext", path, "-"], capture_output=True,
                                        text=True, check=True).stdout.split())
        # Under the page's own title, as every print is.
        self.assertRegex(words, r"^(Tolvane )?How to use Tolvane ")
        for part in ["Show the working", "Print class set", "Nothing is sent anywhere"]:
            self.assertIn(part, words)
        self.assertNotIn("Answers:", words)
        self.assertNotIn("Print these instructions", words)
        # The page's own print is the log again.
        self.assertIn("Answers:", self.printed_text()[0])
