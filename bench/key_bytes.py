#!/usr/bin/env python3
"""Terminal output per key: runs the program under a pseudo-terminal of
80 x 25 (TERM=xterm-256color, UTF-8) and counts the bytes it writes in answer
to each of a few keys on the worksheet, once the screen has settled.

    bench/key_bytes.py build/sumtrail            # the table
    bench/key_bytes.py build/sumtrail --check    # exit 1 when over the budget

The budget: a digit typed into a number cell at most 24 bytes, a cursor move
between the cells of a line at most 40, and at most 48 when it comes to a
filled operator or number cell, whose text it marks in colours of its own to
be typed over (one more change of colours). A move to another line is shown
too, without a budget: it also redraws the line counter on the title row and
both operator cells, which the screen's layout asks for.
"""

import argparse
import os
import pty
import select
import signal
import struct
import sys
import tempfile
import termios
import fcntl

DIGIT_BUDGET = 24
MOVE_BUDGET = 40
MARKING_MOVE_BUDGET = 48

UP, DOWN, LEFT, RIGHT = b"\x1b[A", b"\x1b[B", b"\x1b[D", b"\x1b[C"
TAB, BACKTAB, ENTER = b"\t", b"\x1b[Z", b"\r"

# (what, key, kind): the kind says which budget a key falls under.
SCRIPT = [
    ("setup: + Enter", b"+", None),
    ("setup", ENTER, None),
    ("digit into the number cell", b"1", "digit"),
    ("second digit", b"2", "digit"),
    ("setup: Enter to the label", ENTER, None),
    ("label letter", b"a", None),
    ("Left within the label", LEFT, "move"),
    ("Right within the label", RIGHT, "move"),
    ("setup: Enter to the next line", ENTER, None),
    ("setup: - Enter 3 Enter Enter", b"-", None),
    ("setup", ENTER, None),
    ("setup", b"3", None),
    ("setup", ENTER, None),
    ("setup", ENTER, None),
    ("Up: operator cell to the line above", UP, "line"),
    ("Up again", UP, "line"),
    ("Down", DOWN, "line"),
    ("Tab: operator to the filled number cell", TAB, "marking"),
    ("Tab: number to label cell", TAB, "move"),
    ("Shift-Tab: label back to the filled number cell", BACKTAB, "marking"),
]


def drain(fd, quiet):
    """Everything the program writes until it has been quiet for `quiet` s."""
    out = b""
    while True:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            return out
        try:
            data = os.read(fd, 65536)
        except OSError:
            return out
        if not data:
            return out
        out += data


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--check", action="store_true", help="exit 1 when a key is over its budget")
    parser.add_argument("--show", action="store_true", help="print the bytes themselves")
    parser.add_argument("--quiet", type=float, default=0.25, help="seconds of silence that end an answer")
    args = parser.parse_args()

    # The run is killed at the end: its recovery file goes to a directory of
    # its own, not to the user's.
    state = tempfile.TemporaryDirectory()
    env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", XDG_STATE_HOME=state.name)
    env.pop("ESCDELAY", None)
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(args.binary, [args.binary], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    try:
        drain(fd, 1.0)
        for _ in range(3):  # the start-up screens
            os.write(fd, b" ")
            drain(fd, args.quiet)
        worst = {"digit": 0, "move": 0, "marking": 0, "line": 0}
        print(f"{'key':42} bytes")
        for what, key, kind in SCRIPT:
            os.write(fd, key)
            answer = drain(fd, args.quiet)
            if kind is None:
                continue
            worst[kind] = max(worst[kind], len(answer))
            print(f"{what:42} {len(answer):5}" + (f"  {answer!r}" if args.show else ""))
        print(f"worst digit {worst['digit']} (budget {DIGIT_BUDGET}), worst move within a line {worst['move']}"
              f" (budget {MOVE_BUDGET}), to a filled cell {worst['marking']} (budget {MARKING_MOVE_BUDGET}),"
              f" worst move to another line {worst['line']}")
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
    if args.check and (worst["digit"] > DIGIT_BUDGET or worst["move"] > MOVE_BUDGET
                       or worst["marking"] > MARKING_MOVE_BUDGET):
        sys.exit(1)


if __name__ == "__main__":
    main()
