"""The record of practice and the class report: Checks recorded and kept
over a reload, My practice, the record saved, erased and opened again,
work handed in, and a class's handed-in files marked by the page itself,
shown and saved as CSV.
"""
import csv
import io
import json
import os
import re
import subprocess

from web_engines import ENTER
from harness import GOLDEN_SECOND, PAGE, Page, Server, screen_of, until

MARKS = {"correct", "close", "follows", "not correct", "unreadable",
         "not answered"}


class Record(Page):

    def served(self):
        """Opens the page from a web server from now on: Chromium loses a
        file page's local storage now and then when pages from file://
        follow one another quickly (see the test of the choice kept)."""
        server = Server(os.path.dirname(self.url[len("file://"):]))
        self.addCleanup(server.stop)
        self.url = f"http://127.0.0.1:{server.port}/{os.path.basename(PAGE)}"

    def erase_record(self):
        self.engine.click("erase-record")
        self.assertEqual("erase-no", self.engine.active_id(),
                         "Erase my record did not ask first")
        self.engine.click("erase-yes")
        until(lambda: self.said() == "The record was erased.",
              f"the record was not erased: {self.said()!r}")

    def said(self):
        return self.engine.run(
            "return document.getElementById('record-said').textContent")

    def check(self, question, answers):
        """Types `answers` into `question`'s form, field by field, and
        presses Enter in the last: Check."""
        self.scroll_to_question(question)
        form = self.check_form(question)
        for field, typed in zip(form["fields"], answers):
            # As a person brings the field into view and goes to it.
            self.engine.run(
                "const field = document.getElementById(arguments[0]);"
                "field.scrollIntoView({block: 'nearest'}); field.focus();"
                "field.value = '';", field["id"])
            if typed:
                self.engine.keys(typed)
        self.engine.keys(ENTER)
        until(lambda: self.check_form(question)["status"].startswith(
            f"Question {question}:"), "Check said nothing")

    def give_files(self, element_id, files, drop=False):
        """Hands the page `files` (name, text) as its file picker
        `element_id` does once a person has picked them, or as a drop on
        it."""
        self.engine.run("""
            const data = new DataTransfer();
            for (const [name, text] of arguments[1]) {
              data.items.add(new File([text], name, {type: 'application/json'}));
            }
            const at = document.getElementById(arguments[0]);
            if (arguments[2]) {
              at.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true,
                                                      cancelable: true}));
            } else {
              at.files = data.files;
              at.dispatchEvent(new Event('change', {bubbles: true}));
            }""", element_id, files, drop)

    def practice(self):
        """My practice's tables, each as rows of its cells' text."""
        return self.engine.run("""
            return [...document.querySelectorAll('#practice table')].map(t =>
              [...t.rows].map(r => [...r.cells].map(c => c.textContent)));""")

    def test_practice_is_recorded_kept_saved_opened_and_handed_in(self):
        self.served()
        self.run_with_answers_hidden("3")
        self.engine.click("practice-button")
        self.assertEqual("practice-title", self.engine.active_id())
        self.erase_record()
        self.assertIn("Nothing is recorded yet", self.engine.run(
            "return document.getElementById('practice').textContent"))
        self.engine.click("student-name")
        self.engine.run("document.getElementById('student-name').value = '';")
        self.engine.keys("Ana")
        self.engine.click("hand-in")
        until(lambda: self.said().startswith(
            f"Nothing of set {GOLDEN_SECOND} is recorded to hand in"),
            f"work with nothing in it was handed in: {self.said()!r}")
        self.engine.click("close-practice")
        self.assertEqual("practice-button", self.engine.active_id())
        screen, out = screen_of(GOLDEN_SECOND, ["3", ""])
        F, am, aM, v, T = self.printed_answers(out, 1)
        # Question 1: the force given for the acceleration (a slip), then
        # mended; question 2 all correct at once, but for its period, left.
        self.check(1, [F, F, aM, "", ""])
        self.check(1, [F, am, aM, v, T])
        F2, am2, aM2, v2, _ = self.printed_answers(out, 2)
        self.check(2, [F2, am2, aM2, v2, ""])
        # Kept over a reload.
        self.open()
        self.engine.click("practice-button")
        until(lambda: self.practice(), "My practice shows no table")
        tables = self.practice()
        self.assertEqual(
            [["Part", "At the first try", "In the end"],
             ["Force", "2 of 2", "2 of 2"],
             ["Acceleration of the orbiting body", "1 of 2", "2 of 2"],
             ["Acceleration of the central body", "2 of 2", "2 of 2"],
             ["Orbital speed", "2 of 2", "2 of 2"],
             ["Period", "1 of 1", "1 of 1"]], tables[0], "parts correct")
        text = self.engine.run(
            "return document.getElementById('practice').textContent")
        self.assertIn("force for acceleration, 1 time: this is the force "
                      "itself", text)
        self.assertEqual(["Day", "Checked", "Correct"], tables[1][0])
        self.assertEqual(["12", "11"], tables[1][1][1:],
                         "parts checked and correct that day")
        self.assertIn(f"Open set {GOLDEN_SECOND}", text)
        self.assertIn("1 of 3 questions all correct", text)
        self.assertEqual([], self.axe_violations())
        title = self.engine.run(
            "return document.querySelector('#practice svg title').textContent")
        self.assertRegex(title, r"^Parts checked and correct per day: "
                                r"\d{4}-\d\d-\d\d, 12 checked, 11 correct\.$")

        # Saved, erased, opened back, opened twice: counted once.
        day = self.engine.run(
            "const d = new Date(Date.now());"
            "return new Date(d - d.getTimezoneOffset() * 6e4)"
            ".toISOString().slice(0, 10);")
        name = f"tolvane-record-{day}.json"
        saved = self.downloaded("save-record", name).decode()
        record = json.loads(saved)
        self.assertEqual(["record", 1, 3], [record["tolvane"], record["format"],
                                            len(record["checks"])])
        first = record["checks"][0]
        self.assertEqual(
            [GOLDEN_SECOND, 3, 1, 1, [F, F, aM, "", ""],
             ["correct", "not correct", "correct", "not answered",
              "not answered"],
             ["", "force for acceleration", "", "", ""], False, False],
            [first["code"], first["count"], first["question"],
             first["attempt"], first["typed"], first["marks"], first["slips"],
             first["answersShown"], first["workingShown"]])
        self.assertEqual(2, record["checks"][1]["attempt"])
        self.erase_record()
        self.assertIn("Nothing is recorded yet", self.engine.run(
            "return document.getElementById('practice').textContent"))
        self.give_files("open-record", [[name, saved]])
        until(lambda: "3 new of its 3 checks" in self.said(),
              f"the record was not opened: {self.said()!r}")
        self.give_files("open-record", [[name, saved]])
        until(lambda: "0 new of its 3 checks" in self.said(),
              f"the record was opened twice: {self.said()!r}")
        # Refused files change nothing.
        for bad, why in [("notes.json", '{"tolvane": "work"}'),
                         ("cut.json", saved[:len(saved) // 2]),
                         ("edited.json", saved.replace('"attempt":1',
                                                       '"attempt":"one"', 1))]:
            self.give_files("open-record", [[bad, why]])
            until(lambda: self.said().startswith(f'"{bad}" was not opened: '),
                  f"{bad} was not refused: {self.said()!r}")
            self.assertIn("Nothing recorded changed", self.said())
        self.assertEqual(tables[0], self.practice()[0])

        # Handed in: not without a name; with one, every attempt and no mark.
        self.engine.click("student-name")
        self.engine.run("document.getElementById('student-name').value = '';")
        self.engine.click("hand-in")
        until(lambda: self.said().startswith("Type your name"),
              f"an empty name was not refused: {self.said()!r}")
        self.assertEqual("student-name", self.engine.active_id())
        self.engine.keys("Ana <b>Lee</b>")
        work = json.loads(self.downloaded(
            "hand-in", f"tolvane-work-Ana-b-Lee-b-{GOLDEN_SECOND}.json"))
        self.assertEqual(["work", "Ana <b>Lee</b>", GOLDEN_SECOND, 3, 3],
                         [work["tolvane"], work["name"], work["code"],
                          work["count"], len(work["attempts"])])
        self.assertNotIn("mark", json.dumps(work))
        self.assertEqual([F, am, aM, v, T], work["attempts"][1]["typed"])

        # A set not yet all correct opens again, with its questions.
        self.engine.run(
            "[...document.querySelectorAll('#practice-body button')]"
            ".find(b => b.textContent === arguments[0]).click();",
            f"Open set {GOLDEN_SECOND}")
        self.assertFalse(self.engine.run(
            "return document.getElementById('practice').open"))
        until(lambda: self.log().count("Program finished") == 1 and
              self.state() == "waiting" and "3. A " in self.log().split(
                  "Number of questions?")[-1], "the set did not open again")

    def practise(self, code, checks, unfold=()):
        """Opens set `code` with answers hidden, runs two questions and
        checks each (question, answers) of `checks` in turn, each question
        of `unfold` having its answers shown first."""
        self.open(code)
        self.set_hide_answers(True)
        self.engine.click("line")
        self.type_line("2")
        self.wait_for("waiting")
        for question, answers in checks:
            if question in unfold:
                self.scroll_to_question(question)
                self.engine.run(
                    "document.querySelector(`#log button.fold[data-question="
                    "'${arguments[0]}']`).click();", question)
            self.check(question, answers)

    def hand_in(self, name, code):
        """Opens set `code` and hands it in as `name`; returns the file's
        text."""
        self.open(code)
        self.engine.click("practice-button")
        self.engine.click("student-name")
        self.engine.run("document.getElementById('student-name').value = '';")
        self.engine.keys(name)
        file = re.sub(r"[^A-Za-z0-9]+", "-", name).strip("-")
        text = self.downloaded("hand-in", f"tolvane-work-{file}-{code}.json")
        self.engine.click("close-practice")
        return text.decode()

    def test_a_class_report_marks_handed_in_work_itself(self):
        try:
            self.class_report()
        finally:
            self.forget_hide_answers()

    def class_report(self):
        self.served()
        codes = [GOLDEN_SECOND + 10, GOLDEN_SECOND + 11, GOLDEN_SECOND + 12]
        outs = [screen_of(code, ["2", ""])[1] for code in codes]
        a = [self.printed_answers(outs[0], 1), self.printed_answers(outs[0], 2)]
        b = [self.printed_answers(outs[1], 1), self.printed_answers(outs[1], 2)]
        # Three students, each at a set of their own, handed in by the
        # page's own Hand in (after all the practice: WebKit's driver now
        # and then tells a page opened after a download nothing of what
        # comes into its log's view until it is scrolled by hand). Ana: a
        # slip (the force for the acceleration), then mended; a value that
        # cannot be read. Ben: question 2 checked after its answers were
        # shown, and an earlier hand-in of his, with his first check alone.
        # Cy: every answer wrong three times, in a file then edited to say
        # they were all correct.
        self.practise(codes[0], [(1, [a[0][0], a[0][0], a[0][2], "", ""]), (1, a[0]),
                                 (2, [a[1][0], "fast", "", "", ""])])
        self.practise(codes[1], [(1, b[0]), (2, b[1])], unfold=[2])
        self.practise(codes[2], [(1, ["1", "2", "3", "4", "5"])] * 3)
        ana = self.hand_in("Ana", codes[0])
        ben = self.hand_in("Ben", codes[1])
        early = json.loads(ben)
        early["attempts"] = early["attempts"][:1]
        cy = json.loads(self.hand_in('=Cy, "the" best', codes[2]))
        for one in cy["attempts"]:
            one["marks"] = ["correct"] * 5
        cy["score"] = 100
        far = json.loads(ana)
        far["code"] = 4294967296
        files = [["ana.json", ana], ["ben.json", ben], ["cy.json", json.dumps(cy)],
                 ["ben early.json", json.dumps(early)],
                 ["damaged.json", ana[:len(ana) // 2]],
                 ["far.json", json.dumps(far)]]
        self.open()
        self.engine.click("report-button")
        self.assertEqual("report-title", self.engine.active_id())
        self.give_files("students-work", files[:3])
        self.give_files("report", files[3:], drop=True)
        said = lambda: self.engine.run(  # noqa: E731
            "return document.getElementById('report-said').textContent")
        until(lambda: said().startswith("Reported 3 students' work; 3 files"),
              f"no report: {said()!r}")
        text = self.engine.run(
            "return document.getElementById('report-body').textContent")
        self.assertIn("ben early.json: the same work as \"ben.json\"", text)
        self.assertIn("damaged.json: it is damaged", text)
        self.assertIn("far.json: its set code 4294967296 is out of range", text)
        self.assertIn('=Cy, "the" best (set ' + str(codes[2]) +
                      "): question 1 part 1 not correct after 3 tries", text)
        # A name is text, never markup.
        self.assertEqual(0, self.engine.run(
            "return document.querySelectorAll('#report-body b').length"))

        rows = list(csv.reader(io.StringIO(self.downloaded(
            "save-report-csv", "tolvane-report.csv").decode("utf-8-sig"))))
        self.assertEqual(["name", "code", "question", "part", "typed", "mark",
                          "first_mark", "slip", "attempts", "shown_first"],
                         rows[0])
        self.assertEqual(3 * 2 * 5, len(rows) - 1)
        got = {(r[0], r[2], r[3]): r[4:] for r in rows[1:]}
        self.assertEqual([a[0][1], "correct", "not correct",
                          "force for acceleration", "2", "no"],
                         got[("Ana", "1", "2")])
        self.assertEqual(["fast", "unreadable", "unreadable", "", "1", "no"],
                         got[("Ana", "2", "2")])
        self.assertEqual(["", "not answered", "not answered", "", "0", "no"],
                         got[("Ana", "2", "5")])
        self.assertEqual([b[1][4], "correct", "correct", "", "1", "yes"],
                         got[("Ben", "2", "5")])
        self.assertEqual(["1", "not correct", "not correct", "", "3", "no"],
                         got[("'=Cy, \"the\" best", "1", "1")])
        for row in rows[1:]:
            self.assertIn(row[5], MARKS, row)
        totals = list(csv.reader(io.StringIO(self.downloaded(
            "save-totals-csv", "tolvane-totals.csv").decode("utf-8-sig"))))
        self.assertEqual(
            [["name", "code", "questions", "parts", "correct",
              "correct_first_try"],
             ["Ana", str(codes[0]), "2", "7", "6", "5"],
             ["Ben", str(codes[1]), "2", "10", "10", "10"],
             ["'=Cy, \"the\" best", str(codes[2]), "1", "5", "0", "0"]],
            totals)
        self.assertEqual([], self.axe_violations())

        # Printed in place of the log, read back from the PDF where the
        # engine makes one.
        self.engine.run("window.printed = 0;"
                        "window.print = () => { ++window.printed; };")
        self.engine.click("print-report")
        until(lambda: self.engine.run("return window.printed") == 1,
              "no print")
        if self.engine.can_print:
            path = os.path.join(self.folder, "report.pdf")
            with open(path, "wb") as file:
                file.write(self.engine.print_pdf())
            words = " ".join(subprocess.run(
                ["pdftotext", path, "-"], capture_output=True, text=True,
                check=True).stdout.split())
        else:
            words = " ".join(self.engine.run("""
                window.dispatchEvent(new Event('beforeprint'));
                const text = document.getElementById('print').textContent;
                window.dispatchEvent(new Event('afterprint'));
                return text;""").split())
        for part in ["Class report", "Who needs help", "Slips named across "
                     "the class", "force for acceleration", "Ana", "=Cy"]:
            self.assertIn(part, words)
        self.assertNotIn("Number of questions?", words)
