#!/usr/bin/python3
"""The web page with a real screen reader: Orca in Firefox ESR, on a
display of its own (Xvfb) with a private D-Bus session and AT-SPI bus,
driven by the keyboard alone (xdotool) and judged from what Orca speaks:
speech-dispatcher's generic module writes each utterance to a file instead
of sound. A run and its size heard, the console's end read in browse mode
with each thing once, Run again by keyboard with the count
typed straight after it, a Check heard naming the fields not yet correct,
the working read in browse mode with its masses told apart; and the
accessibility tree as Orca reads it, in Firefox, Chromium and WebKitGTK
(launched on the same desktop; needs Debian's chromium and WebKitGTK's
MiniBrowser).

Usage: /usr/bin/python3 tests/web_orca_test.py PATH_TO_tolvane.html
Needs Debian's orca, speech-dispatcher, python3-pyatspi, xdotool,
dbus-x11, at-spi2-core, xvfb and firefox-esr (.ci/install-packages).
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tolvane_model  # noqa: E402

PAGE = os.path.abspath(sys.argv[1])
SECOND = 1765778400
# Generous bound on what Orca takes to say a thing.
GUARD = 30
# The pause of a person between two keys: Orca hears each key as it comes,
# and the page's events a moment later.
KEY_GAP = 0.3


class Desktop:
    """Xvfb, a session bus with AT-SPI, speech-dispatcher speaking into a
    file, Orca, and Firefox showing the page."""

    def __init__(self):
        self.processes = []
        self.bus_pid = None
        self.folder = tempfile.mkdtemp()
        try:
            self.set_up()
        except BaseException:
            self.quit()
            raise

    def set_up(self):
        self.speech = os.path.join(self.folder, "speech.txt")
        open(self.speech, "w").close()
        home = os.path.join(self.folder, "home")
        config = os.path.join(home, ".config")
        modules = os.path.join(config, "speech-dispatcher", "modules")
        os.makedirs(modules)
        run = os.path.join(home, "run")
        os.makedirs(run, mode=0o700)
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as file:
            file.write('AddModule "file" "sd_generic" "file.conf"\n'
                       'DefaultModule file\nLanguageDefaultModule "en" "file"\n'
                       'AudioOutputMethod "alsa"\n')
        # Each utterance a line of the file; ALSA plays nothing.
        with open(os.path.join(modules, "file.conf"), "w") as file:
            file.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\"$DATA\\" >> {self.speech}"\n'
                       'AddVoice "en" "MALE1" "default"\n'
                       'GenericLanguage "en" "en" "utf-8"\n')
        with open(os.path.join(home, ".asoundrc"), "w") as file:
            file.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        profile = os.path.join(home, "firefox")
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w") as file:
            for name, value in [
                    ("browser.shell.checkDefaultBrowser", "false"),
                    ("browser.aboutwelcome.enabled", "false"),
                    ("browser.startup.homepage_override.mstone", '"ignore"'),
                    ("datareporting.policy.dataSubmissionEnabled", "false"),
                    ("toolkit.telemetry.reportingpolicy.firstRun", "false"),
                    ("app.update.enabled", "false"),
                    ("browser.download.alwaysOpenPanel", "false"),
                    ("accessibility.force_disabled", "-1")]:
                file.write(f'user_pref("{name}", {value});\n')
        for number in range(150, 200):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
                display = f":{number}"
                break
        else:
            raise RuntimeError("no free X display from :150 to :199")
        self.env = dict(os.environ)
        self.start(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"])
        deadline = time.monotonic() + 30
        while not os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"):
            if time.monotonic() > deadline:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)
        self.env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=config,
                        XDG_RUNTIME_DIR=run, NO_AT_BRIDGE="0", GTK_USE_PORTAL="0",
                        ACCESSIBILITY_ENABLED="1",
                        MOZ_CRASHREPORTER_DISABLE="1")
        bus = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, check=True,
                             capture_output=True, text=True).stdout
        self.env["DBUS_SESSION_BUS_ADDRESS"] = re.search(
            r"DBUS_SESSION_BUS_ADDRESS='([^']*)'", bus).group(1)
        self.bus_pid = int(re.search(r"DBUS_SESSION_BUS_PID=([0-9]+)", bus).group(1))
        os.environ.update({k: self.env[k] for k in ["DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                    "XDG_RUNTIME_DIR"]})
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        time.sleep(1)
        subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:IsEnabled", "variant:boolean:true"], env=self.env, check=True)
        # One Orca a user: one started for another session is replaced.
        self.start(["orca", "--replace"])
        self.wait_for("Screen reader on", after=0)
        self.start(["firefox-esr", "--no-remote", "--profile", profile, "-new-instance",
                    f"file://{PAGE}#set={SECOND}"])

    def start(self, command):
        self.processes.append(subprocess.Popen(
            command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True))

    def said(self, after):
        """What Orca has spoken since `after` (a count of lines), a line an
        utterance."""
        with open(self.speech, encoding="utf-8", errors="replace") as file:
            return file.read().split("\n")[after:]

    def mark(self):
        return len(self.said(0)) - 1

    def wait_for(self, text, after, timeout=GUARD):
        """Waits until Orca has said `text` since `after`; returns what it
        said up to there, joined."""
        deadline = time.monotonic() + timeout
        while True:
            heard = " ".join(line.strip() for line in self.said(after))
            if text in heard:
                return heard
            if time.monotonic() > deadline:
                raise AssertionError(f"Orca never said {text!r}; it said {heard!r}")
            time.sleep(0.1)

    def key(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", name], env=self.env, check=True)
            time.sleep(KEY_GAP)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "100", text], env=self.env, check=True)
        time.sleep(KEY_GAP)

    def tab_to(self, spoken, back=False, most=24):
        """Presses Tab (Shift+Tab when `back`) until Orca names `spoken`."""
        for _ in range(most):
            at = self.mark()
            self.key("shift+Tab" if back else "Tab")
            try:
                return self.wait_for(spoken, at, timeout=2)
            except AssertionError:
                continue
        raise AssertionError(f"Tab never came to {spoken!r}")

    def quit(self):
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for process in self.processes:
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        if self.bus_pid is not None:
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        subprocess.run(["pkill", "-f", f"speech-dispatcher.*{self.folder}"], check=False)
        shutil.rmtree(self.folder, ignore_errors=True)


def tree(root):
    """Every accessible under `root`, depth first."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        try:
            stack.extend(reversed(list(node)))
        except Exception:
            continue


def page_document(browser="Firefox"):
    """The page's document in the accessibility tree of `browser`."""
    # Reads the bus that the desktop started, once its address is set.
    import pyatspi
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name and browser in app.name:
            for node in tree(app):
                if node.getRoleName() == "document web" and node.name.startswith("Tolvane"):
                    return node
    raise AssertionError(f"no {browser} document in the accessibility tree")


def named(root, role, name):
    """The accessibles under `root` of `role` whose name starts with `name`."""
    return [node for node in tree(root)
            if node.getRoleName() == role and (node.name or "").startswith(name)]


class Orca(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.quit()

    def test_a_listener_runs_checks_reads_the_working_and_runs_again(self):
        d = self.desktop
        # The page opens on the field, in focus mode (Orca says the field,
        # or the page as it finishes loading, and its prompt, said as the
        # page opens, may come before Orca reads the page and go unsaid).
        d.wait_for("Focus mode", 0)
        out = tolvane_model.transcript(SECOND, b"2\n\n").decode()
        answers = re.findall(r"^The [^\n]* is (\S+) ", out, re.M)
        small, big = re.search(r"\n2\. A (\w+) of mass \S+ kg is orbiting around a (\w+)",
                               out).groups()
        F, am, aM, v, T = [answers[i] for i in (6, 8, 9, 10, 11)]

        # A run: its size heard once its output stops, and how to read it.
        at = d.mark()
        d.type("2")
        d.key("Return")
        heard = d.wait_for("Program finished, press enter to exit.", at)
        self.assertIn("The program wrote 2 questions. Tab to the console to read them.",
                      heard)
        self.assertEqual(1, heard.count("The program wrote"), heard)

        # Read in browse mode, down from the console's end: the closing
        # line once, the field with its name as one stop, and no empty
        # status as a stop of its own.
        d.tab_to("Console region", back=True)
        at = d.mark()
        for _ in range(80):
            d.key("Down")
            if "Program finished" in " ".join(d.said(at)):
                break
        d.wait_for("Program finished", at)
        lines = []
        for _ in range(4):
            mark = d.mark()
            d.key("Down")
            # Orca says something of every line it comes to; what it says of
            # one line may come as several utterances.
            deadline = time.monotonic() + GUARD
            while not any(line.strip() for line in d.said(mark)):
                if time.monotonic() > deadline:
                    raise AssertionError("Orca said nothing of the next line")
                time.sleep(0.1)
            time.sleep(KEY_GAP)
            lines.append(" ".join(line.strip() for line in d.said(mark) if line.strip()))
        heard = " | ".join(lines)
        self.assertIn("Type a line for the program, then press Enter entry", heard)
        self.assertIn("Save as text push button", heard)
        for never in ["Program finished", "statusbar", "blank", "clickable"]:
            self.assertNotIn(never, heard)
        d.tab_to("Type a line for the program, then press Enter entry")

        # Hide answers, then the last question's form, back from the field
        # by Shift+Tab: its fields, a Check heard naming what is not right.
        d.tab_to("Hide answers check box")
        at = d.mark()
        d.key("space")
        d.wait_for("checked", at)
        d.tab_to(f"Period of the {small} (s) entry", back=True)
        d.tab_to("Force on each body (N) entry", back=True)
        at = d.mark()
        for typed in [F, "1", None, "fast"]:
            if typed:
                d.type(typed)
            d.key("Tab")
        d.type(T)
        d.key("Return")
        heard = d.wait_for("not answered", at)
        self.assertIn(f"Question 2: 2 of 5 correct; not correct yet: acceleration of the "
                      f"{small}; cannot read: speed; not answered: acceleration of the {big}",
                      heard)
        for glyph in "✓✗≈↳?":
            self.assertNotIn(glyph + "Correct", heard)

        # The working, shown and read line by line in browse mode: the two
        # masses told apart, the formula's words, not its structure.
        d.tab_to("Show the working push button")
        d.key("space")
        at = d.mark()
        for _ in range(12):
            d.key("Down")
        heard = d.wait_for("capital M", at)
        self.assertIn("F equals G times m times capital M, over r squared", heard)
        self.assertNotIn("fraction", heard)
        self.assertNotIn("italic", heard)

        # The fold button: one name, and its state heard as it changes.
        heard = d.tab_to("Answers to question 2")
        self.assertIn("collapsed", heard)
        at = d.mark()
        d.key("space")
        d.wait_for("expanded", at)
        d.key("space")

        # Every form is in the tree with its question's button, and no
        # field's description holds a mark's glyph.
        import pyatspi
        document = page_document()
        folds = [n for n in tree(document) if n.getRoleName() == "push button" and
                 n.name.startswith("Answers to question")]
        self.assertEqual(["Answers to question 1", "Answers to question 2"],
                         sorted(n.name for n in folds))
        for fold in folds:
            self.assertTrue(fold.getState().contains(pyatspi.STATE_EXPANDABLE), fold.name)
        forms = [n for n in tree(document) if n.getRoleName() in ("form", "landmark") and
                 n.name.startswith("Check your answers to question")]
        self.assertEqual(len(folds), len(forms),
                         [(n.getRoleName(), n.name) for n in tree(document) if n.name][:80])
        for node in tree(document):
            if node.getRoleName() == "entry" and node.description:
                self.assertIsNone(re.match("[✓✗≈↳?]", node.description), node.description)

        # Run again by keyboard, the count typed straight after it: it
        # reaches the program, and the run is heard.
        d.tab_to("Type a line for the program, then press Enter entry")
        at = d.mark()
        d.key("Return")
        d.wait_for("The program has ended.", at)
        d.tab_to("Run again push button")
        at = d.mark()
        d.key("space")
        # As a listener types once the field is heard, however long Orca
        # takes to follow the focus there; before the mend, it never did.
        d.wait_for("Focus mode", at)
        d.type("2")
        d.key("Return")
        heard = d.wait_for("The program wrote 2 questions.", at)
        self.assertNotIn("No more headings", heard)


    def test_the_tree_in_chromium(self):
        self.assert_tree("Chromium", "chromium", [
            "chromium", "--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
            "--no-default-browser-check", "--disable-gpu",
            f"--user-data-dir={self.desktop.folder}/chromium", f"file://{PAGE}#set={SECOND}"])

    def test_the_tree_in_webkit(self):
        self.assert_tree("MiniBrowser", "minibrowser", [
            "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", f"file://{PAGE}#set={SECOND}"])

    def assert_tree(self, name, window_class, command):
        """The tree of the browser `name` started by `command`, as a screen
        reader has it, worked by AT-SPI's own actions and the keyboard: 2
        typed at the prompt, Hide answers checked, a question's field
        focused and 1 checked in it."""
        import pyatspi
        d = self.desktop
        d.start(command)
        deadline = time.monotonic() + GUARD

        def document():
            while True:
                try:
                    found = page_document(name)
                    if named(found, "push button", "Save as text"):
                        return found
                except Exception:
                    pass
                if time.monotonic() > deadline:
                    raise AssertionError(f"no {name} page in the accessibility tree")
                time.sleep(0.5)

        def wait(find, what):
            while True:
                found = find(document())
                if found:
                    return found
                if time.monotonic() > deadline:
                    raise AssertionError(what)
                time.sleep(0.5)

        def to_window():
            window = subprocess.run(["xdotool", "search", "--sync", "--class", window_class],
                                    env=d.env, capture_output=True, text=True,
                                    check=True).stdout.split()[-1]
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=d.env,
                           check=False)

        line = wait(lambda doc: named(doc, "entry", "Type a line for the program"), "no field")[0]
        to_window()
        line.queryComponent().grabFocus()
        time.sleep(KEY_GAP)
        d.type("2")
        d.key("Return")
        box = wait(lambda doc: named(doc, "check box", "Hide answers"), "no Hide answers")[0]
        if not box.getState().contains(pyatspi.STATE_CHECKED):
            box.queryAction().doAction(0)
        # A form with a name is a landmark to Chromium, a form to WebKit.
        forms = wait(lambda doc: [one for one in named(doc, "landmark", "Check your answers") +
                                  named(doc, "form", "Check your answers") if one.childCount],
                     f"no form in {name}'s tree")
        folds = wait(lambda doc: named(doc, "push button", "Answers to question"),
                     f"no fold button in {name}'s tree")
        self.assertEqual(["Answers to question 1", "Answers to question 2"],
                         sorted(fold.name for fold in folds))
        for fold in folds:
            self.assertTrue(fold.getState().contains(pyatspi.STATE_EXPANDABLE), fold.name)
        self.assertEqual(len(folds), len(forms))
        form = [one for one in forms if one.name.endswith("question 2")][0]
        field = named(form, "entry", "Force on each body")[0]
        to_window()
        field.queryComponent().grabFocus()
        time.sleep(KEY_GAP)
        d.type("1")
        d.key("Return")
        said = wait(lambda doc: [one.description for one in named(doc, "entry", "Force on each body")
                                 if one.description.startswith("Not correct yet")],
                    f"Check marked nothing in {name}'s tree")
        # The mark's glyph is not in what describes the field.
        self.assertEqual("Not correct yet. Read as 1 N.", said[0])

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
