#!/usr/bin/env python3
"""End-to-end tests of the built tolvane program: through pipes, files and a
pseudo-terminal, as a person or a script uses it.

Usage: tolvane_e2e_test.py PATH_TO_TOLVANE [--sanitized] [--windows]
                           [--emulator COMMAND] [--compiler COMPILER]
                           [TEST_NAME...]
With --sanitized the program's memory belongs to the sanitizers, so its peak
is not held to the footprint. With --emulator the program runs under that
command (Wine, or qemu-user with its options, as one argument); its memory
is then the emulator's and is not measured. A program of another CPU than
this Python's, run through the kernel's binfmt_misc and an emulator it
names, is taken the same way. --compiler names the C or C++ compiler that
builds the clock's stand-in for the program's CPU (default: cc); the clock
is wrapped under qemu-user too, not under Wine. With --windows the program
is a Windows one: there is no broken-pipe signal and the reasons for failed
output are the system's own texts.
"""
import fcntl
import os
import pty
import re
import select
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tolvane_model  # noqa: E402  (beside this file)

TOLVANE = os.path.abspath(sys.argv[1])
ARGS = sys.argv[2:]
SANITIZED = "--sanitized" in ARGS


def option(name):
    """The value given after --name, or None."""
    return ARGS[ARGS.index(name) + 1] if name in ARGS else None


EMULATOR = option("--emulator")
COMPILER = option("--compiler") or "cc"
WINDOWS = "--windows" in ARGS
# Test classes or methods to run (all when none is named).
TEST_NAMES = [a for i, a in enumerate(ARGS) if not a.startswith("--") and
              (i == 0 or ARGS[i - 1] not in ("--emulator", "--compiler"))]
COMMAND = shlex.split(EMULATOR) + [TOLVANE] if EMULATOR else [TOLVANE]


def elf_machine(path):
    """The CPU an ELF file is for (its e_machine), or None if not ELF."""
    with open(path, "rb") as program:
        header = program.read(20)
    if len(header) < 20 or header[:4] != b"\x7fELF":
        return None
    return int.from_bytes(header[18:20], "little" if header[5] == 1 else "big")


# A program of another CPU than this Python's that runs all the same, as
# in a cross build's tests: the kernel hands it to an emulator
# (binfmt_misc), whose memory is then the program's.
FOREIGN = (not EMULATOR and elf_machine(TOLVANE) is not None and
           elf_machine(TOLVANE) != elf_machine(os.path.realpath(sys.executable)))

GREETING = tolvane_model.GREETING
CLOSING = tolvane_model.CLOSING
FOOTPRINT_KIB = 8 * 1024
# Generous bound on runs that must end promptly: one that did not stop would
# run for hours.
HANG_GUARD = 60
HUGE_COUNT = b"2147483647\n"

NUM = rb"[0-9][0-9.]*(?:e[+-][0-9]{2,3})?"
QUESTION = re.compile(
    rb"\n(?P<k>[0-9]+)\. A (?P<s>moon|satellite|planet) of mass " + NUM +
    rb" kg is orbiting around a (?P<b>planet|sun) of mass " + NUM + rb" kg\n"
    rb"at a radius of " + NUM + rb" m\.\n"
    rb"Find the gravitational force on each object\.\n"
    rb"Calculate the acceleration of each object\.\n"
    rb"Calculate the orbital speed and the period of motion of the (?P=s)\.\n"
    rb"\nAnswers:\n"
    rb"The force on the (?P=s) is (?P<F>" + NUM + rb") N towards the centre of "
    rb"mass of the (?P=b)\n"
    rb"The force on the (?P=b) is (?P=F) N towards the centre of mass of the "
    rb"(?P=s)\n"
    rb"The acceleration of the (?P=s) is " + NUM + rb" m/s/s towards the "
    rb"(?P=b)\n"
    rb"The acceleration of the (?P=b) is " + NUM + rb" m/s/s towards the "
    rb"(?P=s)\n"
    rb"The orbital speed of the (?P=s) is " + NUM + rb" m/s\n"
    rb"The period of motion of the (?P=s) is " + NUM + rb" s\n"
    rb"\n")


def run(stdin=b"", **kwargs):
    """Runs tolvane with bytes (or a file descriptor) as standard input."""
    if isinstance(stdin, bytes):
        kwargs["input"] = stdin
    else:
        kwargs["stdin"] = stdin
    kwargs.setdefault("stdout", subprocess.PIPE)
    return subprocess.run(COMMAND, stderr=subprocess.PIPE,
                          timeout=HANG_GUARD, **kwargs)


def questions(output):
    """The numbers of the questions in a complete run's output, checking that
    the text around them is exactly the dialogue's."""
    assert output.startswith(GREETING), output[:200]
    assert output.endswith(CLOSING), output[-200:]
    body = output[len(GREETING):len(output) - len(CLOSING)]
    numbers = []
    at = 0
    while at < len(body):
        match = QUESTION.match(body, at)
        assert match, body[at:at + 400]
        numbers.append(int(match.group("k")))
        at = match.end()
    return numbers


# How far the C library's time() may lag this process's clock: it reads a
# coarse clock, updated at each tick of the kernel, so it can still show the
# last second a few milliseconds into the next.
COARSE_CLOCK_LAG = 0.05


def run_timed(stdin):
    """Runs tolvane with `stdin` as its input; returns the result and the
    clock seconds in which it may have started."""
    first = int(time.time() - COARSE_CLOCK_LAG)
    result = run(stdin)
    return result, range(first, int(time.time()) + 1)


def peak_kib(shell_command):
    """Runs a shell command in which $T stands for tolvane under
    /usr/bin/time, and returns (tolvane's status, its peak resident KiB)."""
    with tempfile.NamedTemporaryFile() as report:
        timed = f"/usr/bin/time -f '%x %M' -o {report.name} {TOLVANE}"
        subprocess.run(["bash", "-c", shell_command.replace("$T", timed)],
                       timeout=HANG_GUARD * 3, check=True,
                       stdout=subprocess.DEVNULL)
        status, kib = report.read().decode().split()[-2:]
        return int(status), int(kib)


def sleeping(pid):
    """True when process `pid` sleeps in a system call (Linux). Its state is
    the one sign every kernel gives: the name of the kernel function it
    waits in (/proc/PID/wchan) differs from kernel to kernel, and reads 0
    on some."""
    with open(f"/proc/{pid}/stat") as stat:
        # The state follows the command's name, which is in parentheses.
        return stat.read().rsplit(")", 1)[1].split()[0] == "S"


class Pipe(unittest.TestCase):

    def test_counts_that_end_at_once(self):
        for line in [b"", b"0\n", b"-0\n", b"\n", b"   \n", b"letters\n",
                     b"0", b"\x002\n", b"0" * 100 + b"\n"]:
            with self.subTest(line=line):
                result = run(line)
                self.assertEqual(GREETING, result.stdout)
                self.assertEqual(b"", result.stderr)
                self.assertEqual(0, result.returncode)

    def test_negative_count_goes_to_the_closing_prompt(self):
        result = run(b"-3\n\n")
        self.assertEqual(GREETING + CLOSING, result.stdout)
        self.assertEqual(0, result.returncode)

    def test_three_numbered_questions(self):
        for line in [b"3\n\n", b"  3\n\n", b"+3\n\n", b"3 apples\n\n",
                     b"3.9\n\n", b"3\r\n\r\n"]:
            with self.subTest(line=line):
                result = run(line)
                self.assertEqual([1, 2, 3], questions(result.stdout))
                self.assertEqual(b"", result.stderr)
                self.assertEqual(0, result.returncode)

    def test_input_ending_at_each_read(self):
        for line in [b"2\n", b"2"]:
            with self.subTest(line=line):
                result = run(line)
                self.assertEqual([1, 2], questions(result.stdout))
                self.assertEqual(0, result.returncode)

    def test_count_after_a_long_lead(self):
        # However many blanks or zeros lead the number, it is the count.
        for line, count in [(b"0000000000001000", 1000),
                            (b" " * 16 + b"5", 5),
                            (b" " * 12 + b"1000", 1000),
                            (b"+000000000000003", 3),
                            (b"\t" * 100000 + b"-" + b"0" * 100000 + b"2", -2),
                            (b" " * 10_000_000 + b"4 apples", 4)]:
            with self.subTest(line=line[:20], count=count):
                result = run(line + b"\n\n")
                self.assertEqual(list(range(1, count + 1)),
                                 questions(result.stdout))
                self.assertEqual(b"", result.stderr)
                self.assertEqual(0, result.returncode)

    def test_very_long_first_line(self):
        result = run(b"2" + b"x" * 10_000_000 + b"\n\n")
        self.assertEqual([1, 2], questions(result.stdout))
        self.assertEqual(0, result.returncode)

    def test_odd_bytes_in_lines(self):
        result = run(b"2\x00\xff\r\x80\n\x00\xfe\r\n")
        self.assertEqual([1, 2], questions(result.stdout))
        self.assertEqual(0, result.returncode)

    def assert_cannot_read(self, result, reason):
        # The greeting stays written; the failure is not taken for an empty
        # input.
        self.assertEqual(GREETING, result.stdout)
        self.assertEqual(1, result.returncode)
        if WINDOWS:
            self.assertRegex(result.stderr,
                             rb"^tolvane: cannot read input: [^\n]+\n$")
            return
        self.assertEqual(b"tolvane: cannot read input: " + reason + b"\n",
                         result.stderr)

    @unittest.skipIf(WINDOWS, "Wine's standard input from a folder reads")
    def test_standard_input_a_folder(self):
        fd = os.open("/", os.O_RDONLY)
        try:
            result = run(fd)
        finally:
            os.close(fd)
        self.assert_cannot_read(result, b"Is a directory")

    def test_standard_input_closed(self):
        result = subprocess.run(["sh", "-c", 'exec "$@" <&-', "sh", *COMMAND],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=HANG_GUARD)
        self.assert_cannot_read(result, b"Bad file descriptor")

    @unittest.skipIf(WINDOWS, "Wine makes its own console of a terminal")
    def test_terminal_gone_at_the_closing_prompt(self):
        # Input from a terminal that goes away (its master side closed) while
        # the program waits for Enter: the read fails with EIO. Everything
        # written before stays written.
        master, slave = pty.openpty()
        process = subprocess.Popen(COMMAND, stdin=slave, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        os.close(slave)
        try:
            os.write(master, b"2\n")
            output = b""
            while not output.endswith(CLOSING):
                chunk = process.stdout.read1(65536)
                self.assertTrue(chunk, output[-200:])
                output += chunk
            # A read that is waiting when the terminal goes fails with EIO;
            # one begun after it finds the hung-up terminal at its end. Once
            # the closing prompt is read from the pipe, the program's next
            # wait is its read of the terminal.
            deadline = time.monotonic() + HANG_GUARD
            while not sleeping(process.pid):
                self.assertLess(time.monotonic(), deadline,
                                "the program never waited for Enter")
                time.sleep(0.01)
        finally:
            os.close(master)
        output += process.stdout.read()
        status = process.wait(timeout=HANG_GUARD)
        stderr = process.stderr.read()
        process.stdout.close()
        process.stderr.close()
        self.assertEqual([1, 2], questions(output))
        self.assertEqual(b"tolvane: cannot read input: Input/output error\n",
                         stderr)
        self.assertEqual(1, status)

    def test_same_second_same_questions(self):
        # Tries until a pair falls within one second of the clock: on a
        # machine whose clock is stepped now and then, a few tries can all
        # straddle a second's end.
        for _ in range(50):
            started = time.time()
            before = int(started)
            first = run(b"5\n").stdout
            second = run(b"5\n").stdout
            if (int(started - COARSE_CLOCK_LAG) == before and
                    int(time.time()) == before):
                self.assertEqual(first, second)
                return
        self.fail("no two runs fell within one second")


class ModelTranscripts(unittest.TestCase):
    """The whole output, byte for byte, against the independent model."""

    def test_transcripts_equal_the_models(self):
        for stdin in [b"3\n\n", b"25\n\n", b"3\r\n\r\n", b"+3 apples\n\n",
                      b"0\n", b"\n", b"letters\n", b"-3\n\n", b"",
                      b"2\n", b"20000\n"]:
            with self.subTest(stdin=stdin):
                result, seconds = run_timed(stdin)
                self.assertEqual(0, result.returncode)
                self.assertEqual(b"", result.stderr)
                self.assertIn(result.stdout, [
                    tolvane_model.transcript(second, stdin)
                    for second in seconds
                ], f"{len(result.stdout)} bytes unlike the model's")


# The clock held at the second in TOLVANE_SECOND, at every entry point
# the C library gives a program for the time: time(), and __time64(), which
# time() is renamed to where a 32-bit CPU's time_t has 64 bits
# (_TIME_BITS=64). The second is read as 64 bits: a 32-bit long would make
# 4294967295 into 2147483647. A 32-bit time_t keeps its low 32 bits, all
# the seed takes.
CLOCK_SOURCE = """\
#include <stdlib.h>
#include <time.h>
#ifdef __cplusplus
extern "C" {
#endif
static long long second(void) {
  return strtoll(getenv("TOLVANE_SECOND"), NULL, 10);
}
time_t time(time_t* t) {
  time_t now = (time_t)second();
  if (t) *t = now;
  return now;
}
long long __time64(long long* t) {
  long long now = second();
  if (t) *t = now;
  return now;
}
#ifdef __cplusplus
}
#endif
"""


@unittest.skipIf(WINDOWS, "Wine's programs take the time from Windows' calls")
@unittest.skipIf(shutil.which(COMPILER) is None,
                 f"needs a compiler for the program's CPU ({COMPILER})")
class WrappedClock(unittest.TestCase):
    """The C library is linked dynamically, so a wrapper of the clock works
    on the program, under qemu-user too: with the clock held at a chosen
    second, the real program prints the golden transcript at its second,
    and the model's transcript at any other."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        source = os.path.join(cls.folder.name, "clock.c")
        cls.library = os.path.join(cls.folder.name, "clock.so")
        with open(source, "w") as clock:
            clock.write(CLOCK_SOURCE)
        subprocess.run([COMPILER, "-shared", "-fPIC", "-o", cls.library,
                        source], check=True, timeout=HANG_GUARD)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def run_at(self, second, stdin):
        environment = dict(os.environ, TOLVANE_SECOND=str(second))
        if EMULATOR:
            # For the emulated program alone: the emulator is a program of
            # this machine's, which could not load the stand-in.
            command = (shlex.split(EMULATOR) + ["-E", "LD_PRELOAD=" +
                                                self.library, TOLVANE])
            result = subprocess.run(command, input=stdin, env=environment,
                                    stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, timeout=HANG_GUARD)
        else:
            environment["LD_PRELOAD"] = self.library
            result = run(stdin, env=environment)
        self.assertEqual(0, result.returncode)
        self.assertEqual(b"", result.stderr)
        return result.stdout

    def test_golden_transcript_at_its_second(self):
        golden_path = os.path.join(os.path.dirname(__file__),
                                   "golden_transcript.txt")
        with open(golden_path, "rb") as golden_file:
            golden = golden_file.read()
        self.assertEqual(golden, self.run_at(1765778400, b"40\n"))

    def test_transcripts_at_chosen_seconds(self):
        inputs = [b"1\n\n", b"2\r\n\r\n", b" +5 questions please\n",
                  b"7" + b" " * 100000 + b"\n", b"4"]
        cases = [(second, inputs[second % len(inputs)])
                 for second in range(1765778400, 1765778400 + 300)]
        # A long run, and the ends of the range of seeds.
        cases += [(0, b"2000\n"), (4294967295, b"50\n")]
        for second, stdin in cases:
            want = tolvane_model.transcript(second, stdin)
            self.assertEqual(want, self.run_at(second, stdin),
                             f"second {second}, input {stdin[:24]!r}")


class BrokenOutput(unittest.TestCase):

    def assert_gives_up(self, result, reason):
        self.assert_status_gives_up(result.returncode, result.stderr, reason)

    def assert_status_gives_up(self, status, stderr, reason):
        self.assertEqual(1, status)
        if WINDOWS:
            # The system's own text for the error: Windows and Wine differ.
            self.assertRegex(stderr,
                             rb"^tolvane: cannot write output: [^\n]+\n$")
            return
        self.assertEqual(b"tolvane: cannot write output: " + reason + b"\n",
                         stderr)

    def test_full_disk(self):
        with open("/dev/full", "wb") as full:
            started = time.monotonic()
            result = run(HUGE_COUNT, stdout=full)
        self.assert_gives_up(result, b"No space left on device")
        print(f"\n/dev/full: gave up after {time.monotonic() - started:.3f} s",
              file=sys.stderr)

    def test_full_disk_at_the_prompt(self):
        with open("/dev/full", "wb") as full:
            result = run(b"", stdout=full)
        self.assert_gives_up(result, b"No space left on device")

    def test_closed_standard_output(self):
        started = time.monotonic()
        result = subprocess.run(["sh", "-c", 'exec "$@" >&-', "sh", *COMMAND],
                                input=HUGE_COUNT, stderr=subprocess.PIPE,
                                timeout=HANG_GUARD)
        self.assert_gives_up(result, b"Bad file descriptor")
        print(f"\nclosed stdout: gave up after "
              f"{time.monotonic() - started:.3f} s", file=sys.stderr)

    def read_then_leave(self, restore_signals):
        process = subprocess.Popen(COMMAND, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE,
                                   restore_signals=restore_signals)
        process.stdin.write(HUGE_COUNT)
        process.stdin.close()
        head = process.stdout.read(100_000)
        started = time.monotonic()
        process.stdout.close()
        status = process.wait(timeout=HANG_GUARD)
        stderr = process.stderr.read()
        process.stderr.close()
        print(f"\nreader left: ended after {time.monotonic() - started:.3f} s",
              file=sys.stderr)
        self.assertTrue(head.startswith(GREETING + b"\n1. A "))
        return status, stderr

    def test_reader_leaves(self):
        status, stderr = self.read_then_leave(restore_signals=True)
        if WINDOWS:
            # No broken-pipe signal: the failed write is reported.
            self.assert_status_gives_up(status, stderr, b"")
            return
        self.assertEqual(-signal.SIGPIPE, status)
        self.assertEqual(b"", stderr)

    def test_reader_leaves_with_broken_pipe_signal_ignored(self):
        # This test process ignores SIGPIPE, and without restoring signals the
        # program inherits that: it then sees the failed write itself.
        status, stderr = self.read_then_leave(restore_signals=False)
        self.assert_status_gives_up(status, stderr, b"Broken pipe")

    def test_shell_pipeline_into_head(self):
        result = subprocess.run(
            ["bash", "-c", 'echo 2147483647 | "$@" | head -c 1000 >/dev/null;'
             ' echo "${PIPESTATUS[1]}"', "bash", *COMMAND],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            timeout=HANG_GUARD)
        status = 1 if WINDOWS else 128 + signal.SIGPIPE
        self.assertEqual(b"%d\n" % status, result.stdout)


@unittest.skipIf(SANITIZED, "the sanitizers' memory is not the program's")
@unittest.skipIf(EMULATOR or FOREIGN,
                 "under an emulator the memory is the emulator's")
@unittest.skipIf(os.sysconf("SC_PAGE_SIZE") != 4096,
                 f"the bound is measured with 4 KiB pages; this machine's "
                 f"are {os.sysconf('SC_PAGE_SIZE') // 1024} KiB, which a "
                 f"resident page counts whole")
class Footprint(unittest.TestCase):

    def test_a_million_questions(self):
        status, kib = peak_kib("echo 1000000 | $T >/dev/null")
        self.assertEqual(0, status)
        print(f"\na million questions: peak {kib} KiB", file=sys.stderr)
        self.assertLessEqual(kib, FOOTPRINT_KIB)

    def test_a_200_megabyte_first_line(self):
        # No line end, NUL bytes after the count: one question, and the
        # closing wait ends at once because input has ended.
        with tempfile.NamedTemporaryFile() as out:
            status, kib = peak_kib(
                "{ printf 1; head -c 200000000 /dev/zero; } | $T >" + out.name)
            self.assertEqual([1], questions(out.read()))
        self.assertEqual(0, status)
        print(f"\na 200 MB first line: peak {kib} KiB", file=sys.stderr)
        self.assertLessEqual(kib, FOOTPRINT_KIB)


def console_text(screen):
    """What a console shows, as text with LF line ends. A Windows program
    under Wine at a terminal has Wine's console draw its screen: it hides and
    shows the cursor around each line, clears to the line's end and moves
    the cursor over trailing spaces instead of writing them."""
    if WINDOWS:
        screen = re.sub(rb"\x1b\[([0-9]*)C",
                        lambda m: b" " * int(m.group(1) or 1), screen)
        screen = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", screen)
        screen = screen.replace(b"\r\r\n", b"\n")
    return screen.replace(b"\r\n", b"\n")


def wine_answers():
    """True when Wine starts and ends a new program within the guard."""
    try:
        return subprocess.run(
            shlex.split(EMULATOR) + ["cmd", "/c", "exit"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, timeout=HANG_GUARD).returncode == 0
    except subprocess.TimeoutExpired:
        return False


class Terminal(unittest.TestCase):
    """The program at a console: a pseudo-terminal as its standard input and
    output, typed at as a person types. A Windows program gets a real
    console from Wine when its standard streams are a terminal."""

    # What ends a line, and what ends input, at the keyboard.
    ENTER = b"\r" if WINDOWS else b"\n"
    END_OF_INPUT = b"\x1a\r" if WINDOWS else b"\x04"  # Ctrl+Z Enter, Ctrl+D

    def setUp(self):
        self.master, slave = pty.openpty()
        # Wide enough that no line of the program wraps.
        fcntl.ioctl(slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", 50, 250, 0, 0))
        self.process = subprocess.Popen(COMMAND, stdin=slave, stdout=slave,
                                        stderr=subprocess.PIPE)
        os.close(slave)
        self.screen = b""

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=HANG_GUARD)
        self.process.stderr.close()
        os.close(self.master)

    def stalled(self, text):
        """Why `text` never came: the program, or under Wine Wine itself."""
        why = f"waited {HANG_GUARD} s for {text!r}"
        if WINDOWS:
            why += (": the program stalled (Wine still runs a new program)"
                    if wine_answers() else
                    ": Wine stalled (it does not run a new program either)")
        return f"{why}; screen: {self.screen[-2000:]!r}"

    def read_until(self, text):
        """Reads the screen until `text` is on it."""
        deadline = time.monotonic() + HANG_GUARD
        while text not in console_text(self.screen):
            left = deadline - time.monotonic()
            if left <= 0:
                self.fail(self.stalled(text))
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:  # the program has ended and closed the pty
                    chunk = b""
                self.assertTrue(chunk, f"screen closed before {text!r}")
                self.screen += chunk

    def type(self, keys):
        if WINDOWS:
            self.wait_for_wines_console()
        os.write(self.master, keys)

    def wait_for_wines_console(self):
        """Waits until Wine's console reads the keyboard: it takes the
        terminal out of line mode when the program first reads, and keys
        typed before that reach it as the terminal made them (Enter as a
        line feed, which it does not take for Enter)."""
        deadline = time.monotonic() + HANG_GUARD
        while termios.tcgetattr(self.master)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                self.fail(self.stalled("Wine's console to read keys"))
            time.sleep(0.01)

    def finish(self):
        try:
            status = self.process.wait(timeout=HANG_GUARD)
        except subprocess.TimeoutExpired:
            self.fail(self.stalled("the program to end"))
        self.assertEqual(b"", self.process.stderr.read())
        return status

    def test_a_session(self):
        self.read_until(b"Number of questions? ")
        # The prompt is on screen before the program waits for the count.
        self.assertEqual(GREETING, console_text(self.screen))
        self.type(b"2" + self.ENTER)
        self.read_until(CLOSING)
        time.sleep(0.2)
        self.assertIsNone(self.process.poll(), "must wait for Enter")
        # The console echoes the typed count on the prompt's line.
        self.assertEqual([1, 2], questions(console_text(self.screen).replace(
            b"Number of questions? 2\n", b"Number of questions? ")))
        self.type(self.ENTER)
        self.assertEqual(0, self.finish())

    def test_count_after_a_long_lead(self):
        # Blanks and zeros typed before the number, longer than any buffer
        # of a line's start, still give that number.
        self.read_until(b"Number of questions? ")
        self.type(b" " * 20 + b"+" + b"0" * 20 + b"3" + self.ENTER)
        self.read_until(CLOSING)
        shown = console_text(self.screen)
        self.assertEqual([1, 2, 3], questions(
            shown[:len(GREETING)] + shown[shown.index(b"\n1. A "):]))
        self.type(self.ENTER)
        self.assertEqual(0, self.finish())

    def test_answers_stream_while_the_run_goes_on(self):
        # With a count that would take hours, answers are on screen while the
        # program is still writing.
        self.read_until(b"Number of questions? ")
        self.type(HUGE_COUNT.rstrip(b"\n") + self.ENTER)
        self.read_until(b"The period of motion of the ")
        self.assertIsNone(self.process.poll())

    def test_zero_ends_at_once(self):
        self.read_until(b"Number of questions? ")
        self.type(b"0" + self.ENTER)
        self.assertEqual(0, self.finish())
        self.assertNotIn(b"Program finished", console_text(self.screen))

    def test_end_of_input_at_the_closing_prompt(self):
        self.read_until(b"Number of questions? ")
        self.type(b"1" + self.ENTER)
        self.read_until(CLOSING)
        self.type(self.END_OF_INPUT)
        self.assertEqual(0, self.finish())

    def test_end_of_input_at_the_count(self):
        # No count at all asks for no questions.
        self.read_until(b"Number of questions? ")
        self.type(self.END_OF_INPUT)
        self.assertEqual(0, self.finish())
        self.assertNotIn(b"1. A ", console_text(self.screen))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v", *TEST_NAMES])
