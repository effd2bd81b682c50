#!/usr/bin/env python3
"""Key latency: runs the program under a pseudo-terminal of 80 x 25
(TERM=xterm-256color, UTF-8, recovery files in a temporary XDG_STATE_HOME)
and times each key from the moment it is written to the first byte of the
program's answer, while digits and Backspace are typed into a number cell at
a steady pace. Typing at 20 keys a second for ten seconds leaves no pause of
300 ms, so the recovery file is written every 2 seconds between keys; the
slowest keys show what such a write costs.

    bench/key_latency.py build/sumtrail
    bench/key_latency.py build/sumtrail --keys 400 --gap 0.05 --lines 4000
"""

import argparse
import fcntl
import os
import pty
import select
import signal
import statistics
import struct
import tempfile
import termios
import time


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
    parser.add_argument("--keys", type=int, default=200, help="keys to time")
    parser.add_argument("--gap", type=float, default=0.05, help="seconds between keys")
    parser.add_argument("--lines", type=int, default=0, help="lines of the session typed into (its last line)")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)  # the program starts in a directory of its own

    with tempfile.TemporaryDirectory() as work:
        if args.lines > 0:
            with open(os.path.join(work, "tape.st"), "w") as tape:
                tape.write("Sumtrail session 1\n" + "".join(f"+\t{i}.25\tline {i}\n" for i in range(args.lines)))
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", XDG_STATE_HOME=os.path.join(work, "state"))
        env.pop("ESCDELAY", None)
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(work)
            os.execve(binary, [binary, "-q", "tape"], env)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        try:
            drain(fd, 1.0)
            # To the empty line after the last (Ctrl-G to the last page, then
            # Down), where + and Enter open a number cell.
            if args.lines > 0:
                os.write(fd, b"\x07" + str((args.lines + 25) // 26).encode() + b"\r")
                drain(fd, 0.3)
                for _ in range(26):
                    os.write(fd, b"\x1b[B")
                    drain(fd, 0.05)
            for key in (b"+", b"\r"):
                os.write(fd, key)
                drain(fd, 0.2)
            times = []
            for i in range(args.keys):
                key = b"7" if i % 2 == 0 else b"\x7f"
                start = time.perf_counter()
                os.write(fd, key)
                ready, _, _ = select.select([fd], [], [], 5.0)
                if not ready:
                    raise SystemExit("no answer to a key within 5 s")
                times.append(time.perf_counter() - start)
                os.read(fd, 65536)
                time.sleep(args.gap)
                drain(fd, 0.0)
        finally:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        kept = os.path.isdir(os.path.join(work, "state", "sumtrail"))

    ms = sorted(t * 1000 for t in times)
    p95 = ms[int(len(ms) * 0.95) - 1]
    print(f"{len(ms)} keys, {args.gap * 1000:.0f} ms apart: median {statistics.median(ms):.3f} ms, "
          f"95% {p95:.3f} ms, slowest {ms[-1]:.3f} ms" + ("" if kept else " (no recovery file was written)"))


if __name__ == "__main__":
    main()
