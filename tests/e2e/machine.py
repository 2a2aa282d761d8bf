# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""How much slower than a quiet two-core machine this one runs now, and
time limits scaled by it: a loaded machine gives a slower pass, not a
fail, and a hang still fails, later.

The factor is the cores' (fewer than two: more time) times the load's (the
load average per core this process may run on, when above one), at most
MAX_FACTOR; TARVELIA_TIME_SCALE gives it outright. It is read anew at each
look, so a limit grows as the load does.

Run as a program it runs a command within a limit given for a quiet
two-core machine, scaled by the factor as the command runs:
    machine.py SECONDS COMMAND [ARGUMENT...]
Past the limit the command's process group gets SIGTERM, and SIGKILL 10 s
later; it exits 1 then, and otherwise with the command's status."""
import os
import signal
import subprocess
import sys
import time

OVERRIDE = "TARVELIA_TIME_SCALE"
REFERENCE_CORES = 2
MAX_FACTOR = 8.0


def cores():
    return len(os.sched_getaffinity(0))


def factor():
    given = os.environ.get(OVERRIDE)
    if given:
        return float(given)
    per_core = os.getloadavg()[0] / cores()
    return min(MAX_FACTOR, max(1.0, REFERENCE_CORES / cores()) * max(1.0, per_core))


def scaled(seconds):
    return seconds * factor()


def describe():
    """The factor and what it comes from, for a message."""
    if os.environ.get(OVERRIDE):
        return f"x{factor():.1f} ({OVERRIDE})"
    return f"x{factor():.1f} (load {os.getloadavg()[0]:.1f} on {cores()} cores)"


def _signal_group(process, number):
    try:
        os.killpg(process.pid, number)
    except ProcessLookupError:
        pass


def run_within(seconds, command):
    # The command in a process group of its own, so that its limit ends all
    # it started; a signal to this runner is passed on to that group.
    process = subprocess.Popen(command, process_group=0)
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda n, _: _signal_group(process, n))
    start, limit = time.monotonic(), scaled(seconds)
    while True:
        try:
            status = process.wait(timeout=1)
            return status if status >= 0 else 128 - status
        except subprocess.TimeoutExpired:
            pass
        limit = max(limit, scaled(seconds))
        if time.monotonic() - start > limit:
            break
    print(f"machine.py: {' '.join(command)} is past its limit of {limit:.0f} s ({seconds:g} s {describe()});"
          " ending it", file=sys.stderr, flush=True)
    _signal_group(process, signal.SIGTERM)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and _group_alive(process):
        time.sleep(0.1)
    _signal_group(process, signal.SIGKILL)
    process.wait()
    return 1


def _group_alive(process):
    process.poll()  # the leader reaped once it ends; the rest may live on
    try:
        os.killpg(process.pid, 0)
    except ProcessLookupError:
        return False
    return True


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(run_within(float(sys.argv[1]), sys.argv[2:]))
