#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""The summary at the end of `make test`: a line per run with its counts,
the failed tests by name, and a last line for CI to read:
"total: N passed, N failed, N skipped".

Usage: test-summary.py RESULTS_DIR RUN=STATUS[:SECONDS]...
Each run's tests come from RESULTS_DIR/RUN.xml (CTest's --output-junit);
STATUS is the exit status of the run's make target, SECONDS how long it
took (build included). A run that failed
without a failed test to show for it (its build broke, say) counts as one
failure, so that the last line never reads 0 failed after a broken run.
Before the last line come the ten slowest tests of all runs with their
times, so that a change that slows the suite shows. The summary also goes to RESULTS_DIR/summary.txt. Exits 1 when anything
failed."""
import os
import sys
import xml.etree.ElementTree as ElementTree

PASSED = {"run", "passed"}
SKIPPED = {"notrun", "disabled", "skipped"}


SLOWEST = 10


def read_run(path):
    """(passed, failed names, skipped, [(seconds, name)]) of one run's JUnit
    file."""
    passed, failed, skipped, times = 0, [], 0, []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        status = case.get("status", "")
        try:
            times.append((float(case.get("time", "")), case.get("name")))
        except ValueError:
            pass
        if case.find("failure") is not None or case.find("error") is not None:
            failed.append(case.get("name"))
        elif status in SKIPPED or case.find("skipped") is not None:
            skipped += 1
        else:
            passed += 1
    return passed, failed, skipped, times


def counts(passed, failed, skipped):
    return f"{passed} passed, {failed} failed, {skipped} skipped"


def main(results, runs):
    total = [0, 0, 0]
    lines, times = [], []
    width = max(len(run.split("=")[0]) for run in runs)
    for run in runs:
        name, _, outcome = run.partition("=")
        status, _, seconds = outcome.partition(":")
        status = int(status or 0)
        path = os.path.join(results, f"{name}.xml")
        try:
            passed, failed, skipped, run_times = read_run(path)
        except (OSError, ElementTree.ParseError):
            passed, failed, skipped, run_times = 0, [], 0, []
            note = f"no test results (the run stopped with status {status} before its tests)"
        else:
            note = ""
        if status != 0 and not failed:
            failed = [f"({name} ended with status {status}; see its output above)"]
        took = f" ({int(seconds) // 60} min {int(seconds) % 60} s)" if seconds else ""
        lines.append(f"{name + ':':<{width + 1}} {counts(passed, len(failed), skipped)}{took}"
                     + (f"; {note}" if note else ""))
        lines += [f"    failed: {test}" for test in failed]
        total = [total[0] + passed, total[1] + len(failed), total[2] + skipped]
        times += [(seconds, f"{name}: {test}") for seconds, test in run_times]
    if times:
        lines.append(f"slowest {min(SLOWEST, len(times))}:")
        lines += [f"    {seconds:7.1f} s  {test}" for seconds, test in sorted(times, reverse=True)[:SLOWEST]]
    text = "\n".join(lines + [f"total: {counts(*total)}"])
    print("\n== make test: summary ==")
    print(text)
    with open(os.path.join(results, "summary.txt"), "w") as summary:
        summary.write(text + "\n")
    return 1 if total[1] else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
