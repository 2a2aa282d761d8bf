#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Start-up, memory, redraw and idle benchmarks of Tarvelia against peers.

Runs every program interleaved (A B C A B C ...) on one private Xvfb display
without a window manager, and prints a Markdown table of medians.
Usage: run.py BUILD_DIR [--rounds N] [--write BENCHMARKS.md]"""
import argparse
import json
import os
import platform
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))


def start_xvfb():
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write_fd,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        number += os.read(read_fd, 16)
    os.close(read_fd)
    os.environ["DISPLAY"] = ":" + number.decode().strip()
    return server


FLOOR = "bare Qt 6 window, same menu bar, one label"


def programs(build):
    tarvelia = os.path.join(build, "app", "Tarvelia")
    bench = os.path.join(build, "bench")
    return [
        ("Tarvelia", [tarvelia]),
        ("bare Qt 6 QWidget", [os.path.join(bench, "bench_bare_qt")]),
        (FLOOR, [os.path.join(bench, "bench_bare_menubar")]),
        ("bare Qt 6 QLabel (text, fonts)", [os.path.join(bench, "bench_bare_label")]),
        ("bare QCalendarWidget", [os.path.join(bench, "bench_bare_calendar")]),
        ("gsimplecal", ["gsimplecal"]),
        ("yad --calendar", ["yad", "--calendar"]),
        ("zenity --calendar", ["zenity", "--calendar"]),
    ]


def startup_runs(build, rounds):
    results = {name: {"map_ms": [], "frame_ms": [], "pss_kib": []} for name, _ in programs(build)}
    tool = os.path.join(build, "bench", "bench_startup")
    for _ in range(rounds):
        for name, command in programs(build):
            out = subprocess.run([tool, *command], capture_output=True, text=True, timeout=60).stdout
            record = json.loads(out.strip().splitlines()[-1])
            if record["ok"]:
                for key in ("map_ms", "frame_ms", "pss_kib"):
                    results[name][key].append(record[key])
    return results


def idle_wakeups(build, seconds=10):
    """Context switches of all the program's threads while it sits untouched."""
    import desktop as d
    process = subprocess.Popen([os.path.join(build, "app", "Tarvelia")],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        d.wait_for(lambda: d.window_by_name("Календарь", process.pid), what="the window")
        time.sleep(1.5)

        def switches():
            total = 0
            for task in os.listdir(f"/proc/{process.pid}/task"):
                with open(f"/proc/{process.pid}/task/{task}/status") as status:
                    for line in status:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            total += int(line.split()[1])
            return total

        before = switches()
        time.sleep(seconds)
        return switches() - before
    finally:
        process.terminate()
        process.wait()


def redraw(build):
    out = subprocess.run([os.path.join(build, "bench", "bench_redraw"), "-minimumvalue", "300"],
                         capture_output=True, text=True, timeout=300).stdout
    times = {}
    current = None
    for line in out.splitlines():
        match = re.match(r"RESULT : BenchRedraw::switchAndRender\(\):\"(.*)\":", line)
        if match:
            current = match.group(1)
            continue
        match = re.match(r"\s+([\d.]+) msecs per iteration", line)
        if match and current:
            times[current] = float(match.group(1))
            current = None
    return times


def store_memory(build):
    out = subprocess.run([os.path.join(build, "bench", "bench_store_memory")],
                         capture_output=True, text=True, timeout=60).stdout
    return json.loads(out.strip().splitlines()[-1])


def spread(values):
    return f"{min(values):.0f}–{max(values):.0f}"


def table(results, redraws, wakeups, store, rounds):
    bare = statistics.median(results["bare Qt 6 QWidget"]["map_ms"])
    floor_frame = statistics.median(results[FLOOR]["frame_ms"])
    floor_pss = statistics.median(results[FLOOR]["pss_kib"])
    lines = ["| program | start to map, median ms (range) | × bare QWidget | start to first frame, median ms (range) "
             "| × floor | PSS, median KiB | × floor |",
             "|---|---|---|---|---|---|---|"]
    for name, values in results.items():
        if not values["map_ms"]:
            lines.append(f"| {name} | did not draw | | | | | |")
            continue
        ms = statistics.median(values["map_ms"])
        frame = statistics.median(values["frame_ms"])
        pss = statistics.median(values["pss_kib"])
        lines.append(f"| {name} | {ms:.1f} ({spread(values['map_ms'])}) | {ms / bare:.2f} "
                     f"| {frame:.1f} ({spread(values['frame_ms'])}) | {frame / floor_frame:.2f} "
                     f"| {pss:.0f} | {pss / floor_pss:.2f} |")
    lines += ["", "| view | switch away and back, then render the window: median ms |", "|---|---|"]
    lines += [f"| {view} | {value:.3f} |" for view, value in redraws.items()]
    lines += ["", "| store lookup over a 1 MB machine.reg (25 000 keys) | RSS before, KiB | after, KiB "
              "| first lookup, ms | unchanged file, ms |", "|---|---|---|---|---|",
              f"| `bench_store_memory` | {store['rss_before_kib']} | {store['rss_after_kib']} "
              f"| {store['first_lookup_ms']:.1f} | {store['unchanged_lookup_ms']:.2f} |"]
    lines += ["", f"Idle: {wakeups} context switches of Tarvelia's threads in 10 s untouched.",
              "", f"{rounds} interleaved rounds on Xvfb without a window manager; "
              f"machine: {platform.machine()}, {os.cpu_count()} cores, {platform.release()}."]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--write")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    server = start_xvfb()
    try:
        results = startup_runs(build, args.rounds)
        wakeups = idle_wakeups(build)
        redraws = redraw(build)
        store = store_memory(build)
    finally:
        server.terminate()
        server.wait()
    text = table(results, redraws, wakeups, store, args.rounds)
    print(text)
    if args.write:
        with open(args.write) as page:
            head = page.read().split("<!-- results -->")[0]
        with open(args.write, "w") as page:
            page.write(head + "<!-- results -->\n" + text + "\n")


if __name__ == "__main__":
    main()
