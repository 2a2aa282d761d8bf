# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Ends the processes of a test desktop, whatever becomes of the test.

Every process of a desktop carries its mark in the environment it started
with: the servers get it from the test, and what they start in turn inherits
it (the accessibility bus's own daemon, services the session bus activates,
a tool the program starts detached in a session of its own). So the mark
finds them all, wherever they went.

Run as a program, this is the guard beside a test process: it waits until
its stdin closes (the test ended its desktop, or died in any way, SIGKILL
from a CTest timeout included) and then ends every process with the mark
and removes the desktop's folder, which the mark names.
"""
import os
import shutil
import signal
import sys
import time

MARK = "TARVELIA_E2E_DESKTOP"


def marked(mark):
    """Pids of the live processes started with MARK=mark, this one aside."""
    needle = f"\0{MARK}={mark}\0".encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if needle not in b"\0" + environ.read() + b"\0":
                    continue
            with open(f"/proc/{entry}/stat") as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue  # ended, waiting for its parent
        except (OSError, IndexError):
            continue  # gone meanwhile, or not ours to read
        found.append(int(entry))
    return found


def end_marked(mark, grace=5.0):
    """SIGTERM to every process with the mark, SIGKILL to what is left after
    the grace time. Returns the pids that had to be killed."""
    for pid in marked(mark):
        _signal(pid, signal.SIGTERM)
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline:
        if not marked(mark):
            return []
        time.sleep(0.05)
    stubborn = marked(mark)
    for pid in stubborn:
        _signal(pid, signal.SIGKILL)
    return stubborn


def _signal(pid, number):
    try:
        os.kill(pid, number)
    except (ProcessLookupError, PermissionError):
        pass


def main(mark):
    # Ctrl+C and a hang-up are the test's to handle; the guard acts only
    # once the test process is gone or lets it go.
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    sys.stdin.buffer.read()
    end_marked(mark)
    shutil.rmtree(mark, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1])
