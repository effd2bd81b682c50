#!/usr/bin/env python3
"""Key latency under a pseudo-terminal of 80 x 25 (TERM=xterm-256color,
UTF-8, recovery files in a temporary XDG_STATE_HOME), in two kinds of run.

An edit of line 1 (the default): the time from a key to the end of the
program's answer, beside the echo floor of the same pseudo-terminal
(`stty raw -echo; cat`, which answers a byte with that byte), measured in
the same run.

    bench/key_latency.py build/sumtrail                  # the table
    bench/key_latency.py build/sumtrail OTHER/sumtrail   # two builds side by side
    bench/key_latency.py build/sumtrail --check          # exit 1 over the goal

The tape is 4,087 lines long (the store keeps three lines free): the mixed
tape of the benchmarks (bench/bench_sessions.cpp), or with --tape sums every
line "+" with a number, so that a change of line 1 reaches every line. Each
round types a digit over line 1's number, Enter (which stores and evaluates
it, and moves to the label), then Shift-Tab back to the number: each of the
three keys is timed from its write to the last byte of the answer, the end
of the answer being the first silence of --quiet seconds. Rounds of the
programs and of the floor take turns, and each figure is the median. The
resident memory of each program (VmRSS, and its peak VmHWM) is read at the
end, with the whole tape in its store.

The goal (--check): Enter changing line 1 at most 1.5 times the echo floor.

Steady typing (--paced): digits and Backspace typed into a number cell at a
steady pace, each key timed from its write to the first byte of the answer.
Typing at 20 keys a second for ten seconds leaves no pause of 300 ms, so the
recovery file is written every 2 seconds between keys; the slowest keys show
what such a write costs.

    bench/key_latency.py build/sumtrail --paced
    bench/key_latency.py build/sumtrail --paced --keys 400 --gap 0.05 --lines 4000
"""

import argparse
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

LINES = 4087
ENTER, BACKTAB, DOWN, TAB = b"\r", b"\x1b[Z", b"\x1b[B", b"\t"
GOAL = 1.5

# One pass through the vocabulary, as kMixedBlock in bench/bench_sessions.cpp.
MIXED_BLOCK = [
    ("CLEAR", ""), ("+", "12.34"), ("*", "1.5"), ("-", "0.75"), ("/", "3"), ("^", "2"),
    ("SQRT", ""), ("STR1", ""), ("+", "M1"), ("ABS", ""), ("CLEAR", ""), ("+", "0.5"),
    ("ARCSIN", ""), ("COS", ""), ("ARCCOS", ""), ("TAN", ""), ("ARCTAN", ""), ("SIN", ""),
    ("COSH", ""), ("SINH", ""), ("TANH", ""), ("EXP", ""), ("LN", ""), ("LOG", ""),
    ("+", "5"), ("CUBEROOT", ""), ("1/X", ""), ("STR2", ""), ("CLEAR", ""), ("+", "6"),
    ("!", ""), ("J99", ""), ("Y0", ""), ("ABS", ""), ("Y9", ""), ("J05", ""),
    ("STR3", ""), ("CLEAR", ""), ("+", "1000"), ("BINOM CO", "500"), ("STR4", ""), ("CLEAR", ""),
    ("+", "1000"), ("POISSON", "900"), ("STR5", ""), ("CLEAR", ""), ("+", "M2"), ("STR6", ""),
    ("STR7", ""), ("STR8", ""), ("STR9", ""), ("STR10", ""), ("-", "M3"), ("+", "M10"),
    ("", ""),
]


def tape_text(kind):
    lines = ["Sumtrail session 1"]
    for i in range(LINES):
        if kind == "sums":
            op, number = "+", f"{(i * 37) % 1000}.{(i * 53) % 100:02d}"
        else:
            op, number = MIXED_BLOCK[i % len(MIXED_BLOCK)]
        lines.append(f"{op}\t{number}\t")
    # The last line of a tape holds an operator.
    if not lines[-1].split("\t")[0]:
        lines[-1] = "+\t1\t"
    return "\n".join(lines) + "\n"


class Pty:
    def __init__(self, argv, env, cwd=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if cwd:
                os.chdir(cwd)
            os.execve(argv[0], argv, env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def drain(self, quiet):
        """Reads until `quiet` s of silence; returns (bytes, time of the last byte)."""
        out, last = b"", None
        while True:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                return out, last
            try:
                data = os.read(self.fd, 65536)
            except OSError:
                return out, last
            if not data:
                return out, last
            last = time.perf_counter()
            out += data

    def key(self, data, quiet):
        """Seconds from writing `data` to the last byte of the answer."""
        start = time.perf_counter()
        os.write(self.fd, data)
        out, last = self.drain(quiet)
        if last is None:
            raise RuntimeError(f"no answer to {data!r}")
        return last - start, len(out)

    def first_byte(self, data):
        """Seconds from writing `data` to the first byte of the answer."""
        start = time.perf_counter()
        os.write(self.fd, data)
        ready, _, _ = select.select([self.fd], [], [], 5.0)
        if not ready:
            raise SystemExit("no answer to a key within 5 s")
        elapsed = time.perf_counter() - start
        os.read(self.fd, 65536)
        return elapsed

    def memory(self):
        """VmRSS and VmHWM of the process, in KiB."""
        fields = {}
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                fields[key] = value.split()[0] if value.split() else ""
        return int(fields.get("VmRSS", 0)), int(fields.get("VmHWM", 0))

    def close(self):
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def environment(work):
    # The runs are killed at the end: their recovery files go to a directory
    # of their own, not to the user's.
    env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", XDG_CONFIG_HOME=work, HOME=work,
               XDG_STATE_HOME=os.path.join(work, "state"))
    env.pop("ESCDELAY", None)
    return env


def edit_table(args, work):
    path = os.path.join(work, "tape.st")
    with open(path, "w") as f:
        f.write(tape_text(args.tape))
    env = environment(work)

    floor = Pty(["/bin/sh", "-c", "stty raw -echo; exec cat"], env)
    time.sleep(0.2)
    floor.drain(0.1)
    programs = []
    for binary in args.binaries:
        p = Pty([binary, "-q", path], env)
        p.drain(1.0)
        p.key(DOWN, 0.2)  # line 1's operator cell
        p.key(TAB, 0.2)   # its number, marked to be typed over
        programs.append(p)

    keys = ["digit over line 1's number", "Enter changing line 1", "Shift-Tab back to the number"]
    times = {b: {k: [] for k in keys} for b in args.binaries}
    sizes = {b: {k: 0 for k in keys} for b in args.binaries}
    floor_times = []
    try:
        for r in range(args.rounds):
            floor_times.append(floor.key(b"x", args.quiet)[0])
            for binary, p in zip(args.binaries, programs):
                for name, data in zip(keys, [b"7" if r % 2 else b"8", ENTER, BACKTAB]):
                    t, n = p.key(data, args.quiet)
                    times[binary][name].append(t)
                    sizes[binary][name] = max(sizes[binary][name], n)
        memory = {binary: p.memory() for binary, p in zip(args.binaries, programs)}
    finally:
        floor.close()
        for p in programs:
            p.close()

    f = statistics.median(floor_times)
    print(f"{args.tape} tape of {LINES} lines, {args.rounds} rounds, medians")
    print(f"{'echo floor (stty raw -echo; cat)':44} {f * 1000:7.3f} ms  1.00 x")
    worst = 0.0
    for binary in args.binaries:
        rss, peak = memory[binary]
        print(f"{binary}  (resident {rss / 1024:.1f} MiB, at most {peak / 1024:.1f} MiB)")
        for name in keys:
            m = statistics.median(times[binary][name])
            print(f"  {name:42} {m * 1000:7.3f} ms  {m / f:4.2f} x  ({sizes[binary][name]} bytes)")
            if name.startswith("Enter"):
                worst = max(worst, m / f)
    if args.check and worst > GOAL:
        sys.exit(1)


def paced_typing(args, work):
    binary = os.path.abspath(args.binaries[0])  # the program starts in a directory of its own
    if args.lines > 0:
        with open(os.path.join(work, "tape.st"), "w") as tape:
            tape.write("Sumtrail session 1\n" + "".join(f"+\t{i}.25\tline {i}\n" for i in range(args.lines)))
    p = Pty([binary, "-q", "tape"], environment(work), cwd=work)
    try:
        p.drain(1.0)
        # To the empty line after the last (Ctrl-G to the last page, then
        # Down), where + and Enter open a number cell.
        if args.lines > 0:
            os.write(p.fd, b"\x07" + str((args.lines + 25) // 26).encode() + b"\r")
            p.drain(0.3)
            for _ in range(26):
                os.write(p.fd, DOWN)
                p.drain(0.05)
        for key in (b"+", ENTER):
            os.write(p.fd, key)
            p.drain(0.2)
        times = []
        for i in range(args.keys):
            times.append(p.first_byte(b"7" if i % 2 == 0 else b"\x7f"))
            time.sleep(args.gap)
            p.drain(0.0)
    finally:
        p.close()
    kept = os.path.isdir(os.path.join(work, "state", "sumtrail"))

    ms = sorted(t * 1000 for t in times)
    p95 = ms[int(len(ms) * 0.95) - 1]
    print(f"{len(ms)} keys, {args.gap * 1000:.0f} ms apart: median {statistics.median(ms):.3f} ms, "
          f"95% {p95:.3f} ms, slowest {ms[-1]:.3f} ms" + ("" if kept else " (no recovery file was written)"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--tape", choices=["mixed", "sums"], default="mixed")
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--quiet", type=float, default=0.02, help="seconds of silence that end an answer")
    parser.add_argument("--check", action="store_true", help=f"exit 1 when Enter is over {GOAL} x the floor")
    parser.add_argument("--paced", action="store_true", help="type steadily into a number cell instead")
    parser.add_argument("--keys", type=int, default=200, help="--paced: keys to time")
    parser.add_argument("--gap", type=float, default=0.05, help="--paced: seconds between keys")
    parser.add_argument("--lines", type=int, default=0,
                        help="--paced: lines of the session typed into (its last line)")
    args = parser.parse_args()
    if args.paced and len(args.binaries) != 1:
        parser.error("--paced times one program")

    with tempfile.TemporaryDirectory() as work:
        if args.paced:
            paced_typing(args, work)
        else:
            edit_table(args, work)


if __name__ == "__main__":
    main()
