#!/usr/bin/env python3
"""Start-up time, whole process: from the spawn under a pseudo-terminal of
80 x 25 (TERM=xterm-256color, UTF-8) to the last byte of the first screen,
beside bc to its banner and a bare spawn of /bin/echo to its line, measured
in turn in the same run, in an order shuffled each round (a start comes out
faster or slower by what ran just before it); medians of many runs.

    bench/startup_time.py build/sumtrail                  # the table
    bench/startup_time.py build/sumtrail OTHER/sumtrail   # two builds side by side
    bench/startup_time.py build/sumtrail --check          # exit 1 when slower than bc

For Sumtrail the first screen is the title screen (the settings file is an
empty one, so the start-up screens are shown); its end is the first silence
of --quiet seconds, which is not counted. The floor's and bc's ends are the
same.
"""

import argparse
import fcntl
import os
import random
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time


def first_screen(argv, env, quiet):
    """Seconds from the spawn to the last byte before `quiet` s of silence,
    and the number of bytes. The child is spawned without a fork of this
    interpreter (posix_spawn), in a session of its own whose controlling
    terminal is the pseudo-terminal, so the floor is the spawn itself."""
    fd, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    path = os.ttyname(slave)
    actions = [(os.POSIX_SPAWN_OPEN, 0, path, os.O_RDWR, 0), (os.POSIX_SPAWN_DUP2, 0, 1),
               (os.POSIX_SPAWN_DUP2, 0, 2), (os.POSIX_SPAWN_CLOSE, slave), (os.POSIX_SPAWN_CLOSE, fd)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True)
    os.close(slave)
    last, size = None, 0
    try:
        while True:
            ready, _, _ = select.select([fd], [], [], quiet)
            if not ready:
                break
            try:
                data = os.read(fd, 65536)
            except OSError:
                break
            if not data:
                break
            last = time.perf_counter()
            size += len(data)
    finally:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(pid, 0)
        os.close(fd)
    if last is None:
        raise RuntimeError(f"{argv[0]} wrote nothing")
    return last - start, size


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--runs", type=int, default=100)
    parser.add_argument("--quiet", type=float, default=0.05, help="seconds of silence that end the screen")
    parser.add_argument("--check", action="store_true", help="exit 1 when a build is slower than bc")
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="sumtrail-startup-")
    os.makedirs(os.path.join(home, "sumtrail"))
    open(os.path.join(home, "sumtrail", "config"), "w").close()
    env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", XDG_CONFIG_HOME=home, HOME=home)
    env.pop("ESCDELAY", None)
    bc = shutil.which("bc")
    candidates = [("spawn and echo (/bin/echo)", ["/bin/echo", "ready"])]
    if bc:
        candidates.append(("bc to its banner", [bc]))
    candidates += [(b, [os.path.abspath(b)]) for b in args.binaries]

    times = {name: [] for name, _ in candidates}
    sizes = {}
    order = list(candidates)
    shuffle = random.Random(20261224).shuffle
    for _ in range(args.runs):
        shuffle(order)
        for name, argv in order:
            t, n = first_screen(argv, env, args.quiet)
            times[name].append(t)
            sizes[name] = n

    floor = statistics.median(times[candidates[0][0]])
    print(f"{args.runs} runs each, in turn; medians (and the quartiles)")
    for name, _ in candidates:
        v = sorted(times[name])
        m = statistics.median(v)
        q1, q3 = v[len(v) // 4], v[3 * len(v) // 4]
        print(f"  {name:34} {m * 1000:6.2f} ms  ({q1 * 1000:.2f}-{q3 * 1000:.2f})  "
              f"+{(m - floor) * 1000:5.2f} ms over the floor  ({sizes[name]} bytes)")
    if args.check and bc:
        limit = statistics.median(times["bc to its banner"])
        if any(statistics.median(times[b]) > limit for b in args.binaries):
            sys.exit(1)


if __name__ == "__main__":
    main()
