"""The exports: a set and a class set saved for Moodle and as QTI, as the
browser downloads them.
"""
import html
import io
import os
import re
import subprocess
import tempfile
import zipfile

from harness import HERE, GOLDEN_SECOND, Page


class Exports(Page):

    def assert_valid_package(self, data, items, tests):
        """Asserts that the zip `data` is a QTI 2.1 content package of
        `items` items and `tests` tests, each valid against its schema."""
        folder = tempfile.mkdtemp(dir=self.folder)
        with zipfile.ZipFile(io.BytesIO(data)) as package:
            self.assertIsNone(package.testzip())
            names = package.namelist()
            package.extractall(folder)
        self.assertEqual("imsmanifest.xml", names[0])
        self.assertEqual(items, sum(n.startswith("items/") for n in names))
        self.assertEqual(tests, sum(n.startswith("test-") for n in names))
        schemas = os.path.join(HERE, "qti21")
        for name in names:
            schema = ("imscp_v1p1.xsd" if name == "imsmanifest.xml"
                      else os.path.join("qtiv2p1", "imsqti_v2p1.xsd"))
            subprocess.run(["xmllint", "--noout", "--nonet", "--schema",
                            os.path.join(schemas, schema), os.path.join(folder, name)],
                           check=True, capture_output=True)

    def test_a_set_and_a_class_set_saved_for_moodle_and_as_qti(self):
        _, out = self.run_lines(GOLDEN_SECOND, ["3", ""])
        log = self.log()
        moodle = self.downloaded("save-moodle", f"tolvane-{GOLDEN_SECOND}.xml").decode()
        subprocess.run(["xmllint", "--noout", "--nonet", "-"], input=moodle.encode(),
                       check=True, capture_output=True)
        names = re.findall(r"<name><text>(.*?)</text>", moodle)
        self.assertEqual([f"Set {GOLDEN_SECOND}, question {k}" for k in (1, 2, 3)], names)
        self.assertIn(f"<text>$course$/Tolvane/Set {GOLDEN_SECOND}</text>", moodle)
        texts = [html.unescape(html.unescape(t)) for t in
                 re.findall(r'<questiontext format="html"><text>(.*?)</text>', moodle)]
        for k, text in enumerate(texts, 1):
            statement = re.search(rf"\n{k}\. A .*\n(?:.*\n){{4}}", out)[0].strip()
            self.assertIn(statement.replace("\n", "<br>"), text)
            F = self.printed_answers(out, k)[0]
            value = re.search(r"Force on each body \(N\): \{1:NUMERICAL:=([^:]+):", text)[1]
            self.assertEqual(F, f"{float(value):.3g}")
        self.assert_valid_package(self.downloaded("save-qti", f"tolvane-{GOLDEN_SECOND}.zip"), 3, 1)
        # Every student's set of a class set; the log as it was.
        self.engine.click("class-set-button")
        self.engine.run("document.getElementById('students').value = '2';"
                        "document.getElementById('class-questions').value = '2';")
        first = (200 * GOLDEN_SECOND) % 2 ** 32
        moodle = self.downloaded("save-class-moodle", f"tolvane-class-{first}.xml").decode()
        self.assertEqual([f"$course$/Tolvane/Class set {first}/Question {k}" for k in (1, 2)],
                         re.findall(r"<category><text>(.*?)</text>", moodle))
        self.assertEqual([f"Set {first + s}, question {k}" for k in (1, 2) for s in (0, 1)],
                         re.findall(r"<name><text>(.*?)</text>", moodle))
        self.assert_valid_package(
            self.downloaded("save-class-qti", f"tolvane-class-{first}.zip"), 4, 2)
        self.assertEqual(log, self.log())
        self.assertEqual(out.encode(), self.save_as_text(GOLDEN_SECOND))

    def test_a_failed_save_is_said_in_the_status_until_one_succeeds(self):
        self.open()
        self.type_line("2")
        self.wait_for("waiting")
        said = "return [document.getElementById('status').textContent, " \
               "document.getElementById('notice').textContent]"
        # The browser refuses to make the file, as one short of memory does.
        self.engine.run("""
            window.made = URL.createObjectURL;
            URL.createObjectURL = () => { throw new Error('no room for it'); };""")
        for button, what in [("save-moodle", "set"), ("save-qti", "set"), ("save", "text")]:
            with self.subTest(button):
                self.engine.click(button)
                self.assertEqual([f"The {what} could not be saved: no room for it.", ""],
                                 self.engine.run(said))
        self.engine.run("URL.createObjectURL = window.made;")
        self.downloaded("save-moodle", f"tolvane-{GOLDEN_SECOND}.xml")
        self.assertEqual(["", ""], self.engine.run(said), "a failure said after a save")
        # What the run's end said is not the exports' to clear.
        self.engine.click("line")
        self.type_line("")
        self.wait_for("ended")
        ended = self.engine.run(said)[0]
        self.assertIn("ended", ended)
        self.downloaded("save-qti", f"tolvane-{GOLDEN_SECOND}.zip")
        self.assertEqual([ended, ""], self.engine.run(said))
