#!/usr/bin/env python3
"""An independent model of the program: the whole transcript that tolvane
writes for a given clock second and input, built from the rules alone with
Python's own Mersenne Twister, floats and "%g" formatting. It shares no code
with the program.

Usage: tolvane_model.py SECOND < INPUT > TRANSCRIPT
"""
import math
import re
import sys

GREETING = (b"Tolvane\n"
            b"(NOTE: solutions aren't to correct sig figs, and e means "
            b"\"x10 to the power of\")\n"
            b"\n"
            b"Number of questions? ")
CLOSING = b"Program finished, press enter to exit."

G = 6.67e-11
PI = 3.1415927410125732  # pi rounded to single precision
INT32_MIN, INT32_MAX = -2**31, 2**31 - 1


class MersenneTwister:
    """The 32-bit Mersenne Twister MT19937 with its standard seeding."""

    def __init__(self, seed):
        state = [seed & 0xFFFFFFFF]
        for i in range(1, 624):
            previous = state[-1]
            state.append((1812433253 * (previous ^ (previous >> 30)) + i)
                         & 0xFFFFFFFF)
        self.state = state
        self.index = 624

    def twist(self):
        state = self.state
        for i in range(624):
            y = (state[i] & 0x80000000) | (state[(i + 1) % 624] & 0x7FFFFFFF)
            state[i] = state[(i + 397) % 624] ^ (y >> 1) ^ (
                0x9908B0DF if y & 1 else 0)
        self.index = 0

    def next(self):
        if self.index == 624:
            self.twist()
        y = self.state[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        return y ^ (y >> 18)


def first_line(data):
    """The first line, whole, or None when input is empty."""
    if not data:
        return None
    return data.split(b"\n", 1)[0]


def count_of(line):
    """The leading integer: white space, a sign, digits; saturated."""
    text = line.lstrip(b" \t\n\v\f\r")
    sign = 1
    if text[:1] in (b"+", b"-"):
        sign = -1 if text[:1] == b"-" else 1
        text = text[1:]
    digits = b""
    while text[:1].isdigit():
        digits += text[:1]
        text = text[1:]
    value = sign * int(digits) if digits else 0
    return max(INT32_MIN, min(INT32_MAX, value))


def questions(second, count):
    """Yields the text of each question for the clock second `second`."""
    source = MersenneTwister(second)

    def draw(lowest, highest):
        x = source.next() >> 17  # the top 15 bits
        return lowest + int((highest - lowest + 1) * x / 32768.0)

    for k in range(1, count + 1):
        kind = draw(1, 3)
        low, high, power = KINDS[kind][2]
        r = draw(low, high) * power
        low, high, power = KINDS[kind][3]
        m = draw(low, high) * power
        low, high, power = KINDS[kind][4]
        M = draw(low, high) * power
        yield question_text(k, kind, r, m, M)


# Each kind's bodies, and the ranges of r, m and M: random(low, high) times
# the power.
KINDS = {
    1: ("moon", "planet", (1, 100, 1e8), (10, 1000, 1e20), (1, 1000, 1e24)),
    2: ("satellite", "planet", (3, 400, 1e5), (500, 2000, 1.0),
        (1, 1000, 1e24)),
    3: ("planet", "sun", (6, 300, 1e10), (1, 1000, 1e24), (10, 1000, 1e28)),
}


def question_text(k, kind, r, m, M):
    """The text of question `k`: its statement and answers."""
    small, big = KINDS[kind][:2]
    F = G * m * M / (r * r)
    am = F / m
    aM = F / M
    v = math.sqrt(am * r)
    T = (PI + PI) * r / v
    return (
        f"\n{k}. A {small} of mass {m:.6g} kg is orbiting around a {big} "
        f"of mass {M:.6g} kg\nat a radius of {r:.6g} m.\n"
        "Find the gravitational force on each object.\n"
        "Calculate the acceleration of each object.\n"
        "Calculate the orbital speed and the period of motion of the "
        f"{small}.\n"
        "\nAnswers:\n"
        f"The force on the {small} is {F:.3g} N towards the centre of "
        f"mass of the {big}\n"
        f"The force on the {big} is {F:.3g} N towards the centre of mass "
        f"of the {small}\n"
        f"The acceleration of the {small} is {am:.3g} m/s/s towards the "
        f"{big}\n"
        f"The acceleration of the {big} is {aM:.3g} m/s/s towards the "
        f"{small}\n"
        f"The orbital speed of the {small} is {v:.3g} m/s\n"
        f"The period of motion of the {small} is {T:.3g} s\n"
        "\n").encode()


STATEMENT = re.compile(
    r"\n([0-9]+)\. A (moon|satellite|planet) of mass (\S+) kg is orbiting "
    r"around a (planet|sun) of mass (\S+) kg\nat a radius of (\S+) m\.\n")


def question_again(match):
    """The text of the question whose statement's first two lines `match`
    (of STATEMENT) found: its draws are read back from its values."""
    kind = {"moon": 1, "satellite": 2, "planet": 3}[match[2]]
    draws = [round(float(match[i]) / KINDS[kind][j][2])
             for i, j in ((6, 2), (3, 3), (5, 4))]
    r, m, M = (n * KINDS[kind][j][2] for n, j in zip(draws, (2, 3, 4)))
    return question_text(int(match[1]), kind, r, m, M)


def transcript(second, data):
    """Everything the program writes to standard output when started in the
    clock second `second` with `data` as its whole standard input."""
    line = first_line(data)
    count = 0 if line is None else count_of(line)
    if count == 0:
        return GREETING
    return GREETING + b"".join(questions(second, count)) + CLOSING


if __name__ == "__main__":
    sys.stdout.buffer.write(
        transcript(int(sys.argv[1]), sys.stdin.buffer.read()))
