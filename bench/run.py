#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Start-up, memory, redraw and idle benchmarks of Tarvelia against peers.

Runs every program interleaved (each round in a new, seeded order) on a
private Xvfb display without a window manager, with a session bus of its
own, once fontconfig's cache is found current, and writes the figures
(JSON) and their tables (Markdown) under the build folder.
BENCHMARKS.md changes only when asked to (--page): it is written whole from
bench/page.md (the method) and saved figures (the tables).

Usage: run.py BUILD_DIR [--rounds N] [--out DIR] [--sections NAME,...]
       run.py --render DIR/results.json --page BENCHMARKS.md

To add a measurement: write a function measure(build, rounds) returning
JSON-able figures and a function render(figures) returning Markdown, and
list them in SECTIONS; a target over any section's figures goes in TARGETS.
"""
import argparse
import json
import math
import os
import platform
import random
import re
import signal
import shutil
import statistics
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
import desktop as d  # noqa: E402


def progress(text):
    print(f"bench: {text}", file=sys.stderr, flush=True)


_desktop = None  # the display and session bus every program runs on


def spawn(args, **kw):
    return _desktop.spawn(args, **kw)


# --- start-up and memory ---------------------------------------------------

FLOOR = "bare Qt 6 window, same menu bar, one label"
BARE = "bare Qt 6 QWidget"


def programs(build):
    tarvelia = os.path.join(build, "app", "Tarvelia")
    bench = os.path.join(build, "bench")
    return [
        ("Tarvelia", [tarvelia]),
        (BARE, [os.path.join(bench, "bench_bare_qt")]),
        (FLOOR, [os.path.join(bench, "bench_bare_menubar")]),
        ("bare Qt 6 QLabel (text, fonts)", [os.path.join(bench, "bench_bare_label")]),
        ("bare QCalendarWidget", [os.path.join(bench, "bench_bare_calendar")]),
        ("gsimplecal", ["gsimplecal"]),
        ("yad --calendar", ["yad", "--calendar"]),
        ("zenity --calendar", ["zenity", "--calendar"]),
    ]


# Each round runs the programs in a new order, the same order for the same
# seed: a program that always followed the heaviest peer would start with
# colder caches in every round.
ORDER_SEED = 2026


def shuffled_rounds(items, rounds):
    order = random.Random(ORDER_SEED)
    for round_number in range(1, rounds + 1):
        items = list(items)
        order.shuffle(items)
        yield round_number, items


STARTUP_KEYS = ("map_ms", "frame_ms", "ready_ms", "rss_kib")


def measure_startup(build, rounds):
    """Per program, every round's times to map, to first frame and to ready
    and its RSS, by round (a round that did not draw leaves None, so that
    the programs' rounds stay paired)."""
    results = {name: {key: [] for key in STARTUP_KEYS} for name, _ in programs(build)}
    tool = os.path.join(build, "bench", "bench_startup")
    for round_number, order in shuffled_rounds(programs(build), rounds):
        progress(f"start-up round {round_number}/{rounds}")
        for name, command in order:
            process = spawn([tool, *command], stdout=subprocess.PIPE)
            out, _ = process.communicate(timeout=60)
            record = json.loads(out.decode().strip().splitlines()[-1])
            for key in STARTUP_KEYS:
                results[name][key].append(record[key] if record["ok"] else None)
    return results


def drawn(series):
    return [value for value in series if value is not None]


def medians(values):
    return {key: statistics.median(drawn(series)) for key, series in values.items() if drawn(series)}


def startup_summary(figures):
    """Median figures per program, and the two baselines."""
    return {name: medians(values) for name, values in figures.items() if drawn(values["map_ms"])}


def spread(values):
    values = drawn(values)
    return f"{min(values):.0f}–{max(values):.0f}"


def median_interval(values, confidence=0.95):
    """The median and a distribution-free interval for it: the order
    statistics k and n+1-k, k the largest with P(Binomial(n, 1/2) < k) at
    most (1 - confidence) / 2."""
    values = sorted(values)
    n = len(values)
    tail, k, below = (1 - confidence) / 2, 0, 0.0
    while k < n // 2 and below + math.comb(n, k) / 2 ** n <= tail:
        below += math.comb(n, k) / 2 ** n
        k += 1
    if k == 0:
        return statistics.median(values), None, None
    return statistics.median(values), values[k - 1], values[n - k]


def paired_ratio(figures, key, name, baseline):
    """Each round's figure over the baseline's in the same round, its
    median over the rounds and the interval of that median: the two ran
    moments apart, so the machine's load moves both."""
    ratios = [value / base for value, base in zip(figures[name][key], figures[baseline][key])
              if value is not None and base]
    return median_interval(ratios) + (len(ratios),)


def render_startup(figures):
    summary = startup_summary(figures)
    bare, floor = summary[BARE], summary[FLOOR]
    lines = ["| program | start to map, median ms (range) | × bare QWidget | start to first frame, median ms (range) "
             "| × floor | ready for input, median ms (range) | × floor | RSS, median KiB | × floor |",
             "|---|---|---|---|---|---|---|---|---|"]
    for name, values in figures.items():
        if name not in summary:
            lines.append(f"| {name} | did not draw | | | | | | | |")
            continue
        m = summary[name]
        lines.append(f"| {name} | {m['map_ms']:.1f} ({spread(values['map_ms'])}) | {m['map_ms'] / bare['map_ms']:.2f} "
                     f"| {m['frame_ms']:.1f} ({spread(values['frame_ms'])}) | {m['frame_ms'] / floor['frame_ms']:.2f} "
                     f"| {m['ready_ms']:.1f} ({spread(values['ready_ms'])}) | {m['ready_ms'] / floor['ready_ms']:.2f} "
                     f"| {m['rss_kib']:.0f} | {m['rss_kib'] / floor['rss_kib']:.2f} |")
    lines += ["", "| each round's ratio to the floor in the same round | median | 95 % interval of the median | rounds |",
              "|---|---|---|---|"]
    for what, key in (("first frame", "frame_ms"), ("ready for input", "ready_ms")):
        median, low, high, n = paired_ratio(figures, key, "Tarvelia", FLOOR)
        interval = f"{low:.3f}–{high:.3f}" if low is not None else "too few rounds"
        lines.append(f"| Tarvelia, {what} | {median:.3f} | {interval} | {n} |")
    return "\n".join(lines)


# Instructions from exec to the first idle moment after the window is up,
# under callgrind: the same figure for the same binaries whatever the
# machine's load, where the times above move by a few per cent between runs.
INSTRUCTION_PROGRAMS = ("Tarvelia", FLOOR, "bare Qt 6 QLabel (text, fonts)")
IDLE_AFTER_SECONDS = 1.0  # no CPU time used for this long: idle


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def wait_until_idle(pid):
    """Until the process has used no CPU time for IDLE_AFTER_SECONDS."""
    samples = []  # (moment, CPU ticks)

    def idle():
        moment, ticks = time.monotonic(), cpu_ticks(pid)
        samples.append((moment, ticks))
        earlier = [then for at, then in samples if at <= moment - IDLE_AFTER_SECONDS]
        return bool(earlier) and earlier[-1] == ticks
    d.wait_for(idle, timeout=120, interval=0.1, what="the program idle under valgrind")


def measure_startup_instructions(build, rounds):
    if not shutil.which("valgrind"):
        return {}
    counts = {}
    for name, command in programs(build):
        if name not in INSTRUCTION_PROGRAMS:
            continue
        progress(f"start-up instructions (callgrind): {name}")
        process = spawn(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            d.wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                                              capture_output=True, text=True).stdout.split(),
                       timeout=120, what=f"{name}'s window under valgrind")
            wait_until_idle(process.pid)  # past the first paint: it sleeps until an event
        finally:
            process.send_signal(signal.SIGTERM)
        err = process.communicate(timeout=120)[1].decode()
        found = re.findall(r"Collected : (\d+)", err)
        counts[name] = int(found[-1]) if found else None
    return counts


def render_startup_instructions(counts):
    if not counts.get(FLOOR):
        return "Start-up instructions: not measured (valgrind is not installed)."
    lines = ["| program | instructions from exec to the first idle (callgrind) | × floor |", "|---|---|---|"]
    for name, count in counts.items():
        lines.append(f"| {name} | {count / 1e6:.1f} M | {count / counts[FLOOR]:.2f} |" if count
                     else f"| {name} | not measured | |")
    return "\n".join(lines)


# --- first About ----------------------------------------------------------

ABOUT = {"Tarvelia's About window": "tarvelia", "stock QDialog, same controls": "stock"}


def timed_spans(build, tool, variants, what, rounds):
    """Per variant (name: the tool's arguments), every round's milliseconds
    (wall and CPU) of the span the tool times, each in a fresh process,
    interleaved; and, where valgrind is installed, the instructions of that
    span in one more run each."""
    tool = os.path.join(build, "bench", tool)
    results = {name: {"ms": [], "cpu_ms": []} for name in variants}
    for round_number, order in shuffled_rounds(variants.items(), rounds):
        progress(f"{what} round {round_number}/{rounds}")
        for name, args in order:
            process = spawn([tool, *args], stdout=subprocess.PIPE)
            out, _ = process.communicate(timeout=60)
            record = json.loads(out.decode().strip().splitlines()[-1])
            for key in ("ms", "cpu_ms"):
                results[name][key].append(record[key])
    if shutil.which("valgrind"):
        for name, args in variants.items():
            progress(f"{what}: instructions (callgrind), {name}")
            process = spawn(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                             "--callgrind-out-file=/dev/null", tool, *args],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            err = process.communicate(timeout=300)[1].decode()
            counts = [int(n) for n in re.findall(r"Collected : (\d+)", err)]
            results[name]["instructions"] = max(counts) if counts else None
    return results


def measure_about(build, rounds):
    """The Help item to the end of the About window's first paint, the
    main window up."""
    return timed_spans(build, "bench_about", {name: (mode,) for name, mode in ABOUT.items()}, "first About", rounds)


def render_about(figures):
    stock = figures["stock QDialog, same controls"]
    floor_ms, floor_cpu = statistics.median(stock["ms"]), statistics.median(stock["cpu_ms"])
    lines = ["| first About drawn (Help item → end of first paint) | median ms (range) | × stock "
             "| CPU, median ms | × stock | instructions | × stock |", "|---|---|---|---|---|---|---|"]
    for name, values in figures.items():
        ms, cpu = statistics.median(values["ms"]), statistics.median(values["cpu_ms"])
        count, floor_count = values.get("instructions"), stock.get("instructions")
        counted = f"{count / 1e6:.1f} M | {count / floor_count:.2f}" if count and floor_count else "not counted | "
        lines.append(f"| {name} | {ms:.2f} ({min(values['ms']):.1f}–{max(values['ms']):.1f}) | {ms / floor_ms:.2f} "
                     f"| {cpu:.2f} | {cpu / floor_cpu:.2f} | {counted} |")
    return "\n".join(lines)


# --- reports ---------------------------------------------------------------

# window, bench_report's arguments; the stock box is each report's floor.
REPORTS = {
    "Tarvelia, first report": ("tarvelia",),
    "stock QMessageBox::information, first": ("stock",),
    "Tarvelia, second report": ("tarvelia", "second"),
    "stock QMessageBox::information, second": ("stock", "second"),
}
REPORT_FLOORS = {"Tarvelia, first report": "stock QMessageBox::information, first",
                 "Tarvelia, second report": "stock QMessageBox::information, second"}


def measure_reports(build, rounds):
    """The Service item to the end of the box's first paint, the main
    window up and idle."""
    return timed_spans(build, "bench_report", REPORTS, "reports", rounds)


def render_reports(figures):
    lines = ["| report box drawn (Service item → end of first paint) | instructions | × its floor "
             "| median ms (range) | × its floor | CPU, median ms | × its floor |", "|---|---|---|---|---|---|---|"]
    for name, values in figures.items():
        floor = figures[REPORT_FLOORS.get(name, name)]
        ms, cpu = statistics.median(values["ms"]), statistics.median(values["cpu_ms"])
        floor_ms, floor_cpu = statistics.median(floor["ms"]), statistics.median(floor["cpu_ms"])
        count, floor_count = values.get("instructions"), floor.get("instructions")
        counted = f"{count / 1e6:.1f} M | {count / floor_count:.2f}" if count and floor_count else "not counted | "
        lines.append(f"| {name} | {counted} | {ms:.2f} ({min(values['ms']):.1f}–{max(values['ms']):.1f}) "
                     f"| {ms / floor_ms:.2f} | {cpu:.2f} | {cpu / floor_cpu:.2f} |")
    return "\n".join(lines)


# --- a view switched: one month to the year ---------------------------------

VIEW_SWITCH = {"Tarvelia, Месяц → Год": ("tarvelia",),
               "stock QCalendarWidgets, one → twelve": ("stock",)}
VIEW_SWITCH_FLOOR = "stock QCalendarWidgets, one → twelve"


def measure_view_switch(build, rounds):
    """The View item "Год" to the end of the window's first paint after it,
    the one-month window up."""
    return timed_spans(build, "bench_view", VIEW_SWITCH, "Месяц → Год", rounds)


def render_view_switch(figures):
    floor = figures[VIEW_SWITCH_FLOOR]
    floor_ms, floor_cpu = statistics.median(floor["ms"]), statistics.median(floor["cpu_ms"])
    lines = ["| one month to the year (View item → end of the first paint) | instructions | × stock "
             "| median ms (range) | × stock | CPU, median ms | × stock |", "|---|---|---|---|---|---|---|"]
    for name, values in figures.items():
        ms, cpu = statistics.median(values["ms"]), statistics.median(values["cpu_ms"])
        count, floor_count = values.get("instructions"), floor.get("instructions")
        counted = f"{count / 1e6:.1f} M | {count / floor_count:.2f}" if count and floor_count else "not counted | "
        lines.append(f"| {name} | {counted} | {ms:.2f} ({min(values['ms']):.1f}–{max(values['ms']):.1f}) "
                     f"| {ms / floor_ms:.2f} | {cpu:.2f} | {cpu / floor_cpu:.2f} |")
    return "\n".join(lines)


def _view_switch_instructions(results):
    view = results["view_switch"]
    return view["Tarvelia, Месяц → Год"]["instructions"] / view[VIEW_SWITCH_FLOOR]["instructions"]


def _startup_round_trips(results):
    startup = results["x_waits"]["startup"]
    return statistics.median(startup["Tarvelia"]["round_trips"]) - statistics.median(startup[FLOOR]["round_trips"])


def _about_instructions(results):
    about = results["about"]
    return about["Tarvelia's About window"]["instructions"] / about["stock QDialog, same controls"]["instructions"]


def _day_move_round_trips(results):
    return results["x_waits"]["keys"]["Tarvelia"]["round_trips"]


def _report_instructions(name):
    def figure(results):
        reports = results["reports"]
        return reports[name]["instructions"] / reports[REPORT_FLOORS[name]]["instructions"]
    return figure


# --- idle ------------------------------------------------------------------

IDLE_UNTIL_SECONDS = 120  # after exec: past the timers a toolkit arms at start (the session bus's, some 30 s)
IDLE_PROGRAMS = ("Tarvelia", FLOOR)


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return total


def measure_idle(build, rounds):
    """Context switches of all of each program's threads from its first
    idle moment after the window is up (no CPU time used for a second) to
    IDLE_UNTIL_SECONDS after its exec, the programs side by side."""
    progress(f"idle: the window open and untouched until {IDLE_UNTIL_SECONDS} s after exec")
    commands = dict(programs(build))
    started, processes = {}, {}
    try:
        for name in IDLE_PROGRAMS:
            started[name] = time.monotonic()
            processes[name] = spawn(commands[name])
        before = {}
        for name, process in processes.items():
            window_of(process.pid, f"{name}'s window")
            wait_until_idle(process.pid)
            before[name] = (time.monotonic() - started[name], context_switches(process.pid))
        time.sleep(max(0.0, max(started.values()) + IDLE_UNTIL_SECONDS - time.monotonic()))
        return {name: {"switches": context_switches(process.pid) - before[name][1], "from_s": before[name][0],
                       "until_s": time.monotonic() - started[name]} for name, process in processes.items()}
    finally:
        for process in processes.values():
            process.terminate()
            process.wait()


def render_idle(figures):
    if "switches" in figures:  # an older run: Tarvelia only, over 10 s
        return f"Idle: {figures['switches']} context switches of Tarvelia's threads in {figures['seconds']} s untouched."
    lines = ["| idle, window open and untouched | from, s after exec | until, s after exec | context switches |",
             "|---|---|---|---|"]
    lines += [f"| {name} | {values['from_s']:.1f} | {values['until_s']:.0f} | {values['switches']} |"
              for name, values in figures.items()]
    return "\n".join(lines)


# --- waits on the X server ------------------------------------------------

# The preloaded bench/xcb_waits.c logs every X reply a program waits for
# (when the wait began, how long it took, and whether the reply had still to
# come): those that had are the round trips to the server the program
# stopped for; the others were asked for ahead, as Qt asks for its atoms.
X_WAIT_ROUNDS = 5
DAY_MOVE_KEYS = 20
DAY_MOVE_PROGRAMS = {"Tarvelia": ("app", "Tarvelia"), "QCalendarWidget (stock)": ("bench", "bench_bare_calendar")}


def logged_waits(path):
    waits = []
    if os.path.exists(path):
        with open(path) as log:
            for line in log:
                began, took, stopped, call = line.split(maxsplit=3)
                waits.append((float(began), float(took), stopped == "1", call.strip()))
    names = sorted({call for _, _, _, call in waits})
    readable = dict(zip(names, subprocess.run(["c++filt"], input="\n".join(names), capture_output=True,
                                              text=True).stdout.splitlines())) if names else {}
    return [(began, took, stopped, readable.get(call, call)) for began, took, stopped, call in waits]
    return waits


def preloaded(build, log):
    env = dict(os.environ)
    env.update({"LD_PRELOAD": os.path.join(build, "bench", "libbench_xcb_waits.so"), "BENCH_XCB_WAITS": log})
    return env


def window_of(pid, what):
    return int(d.wait_for(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                                 capture_output=True, text=True).stdout.split(),
                          timeout=60, what=what)[0])


def measure_x_waits(build, rounds):
    """Per program, the X replies waited for from exec to the first frame,
    by round; and for a day moved by key, DAY_MOVE_KEYS times, those waited
    for from the first key until the program is idle again."""
    startup = {name: {"waits": [], "round_trips": [], "own": [], "wait_ms": [], "calls": {}, "minor_faults": [],
                      "major_faults": []} for name in ("Tarvelia", FLOOR)}
    commands = dict(programs(build))
    tool = os.path.join(build, "bench", "bench_startup")
    folder = os.path.join(build, "bench", "x-waits")
    os.makedirs(folder, exist_ok=True)
    for round_number, order in shuffled_rounds(startup, min(rounds, X_WAIT_ROUNDS)):
        progress(f"X waits before the first frame, round {round_number}")
        for name in order:
            log = os.path.join(folder, "startup.log")
            if os.path.exists(log):
                os.remove(log)
            process = spawn([tool, *commands[name]], stdout=subprocess.PIPE, env=preloaded(build, log))
            record = json.loads(process.communicate(timeout=60)[0].decode().strip().splitlines()[-1])
            if not record["ok"]:
                continue
            before = [wait for wait in logged_waits(log) if wait[0] < record["frame_at"]]
            trips = [wait for wait in before if wait[2]]
            # The program's own code has no dynamic symbols: its waits are named by its file.
            own = os.path.basename(commands[name][0])
            startup[name]["own"].append(sum(1 for wait in before if wait[3] == own))
            startup[name]["waits"].append(len(before))
            startup[name]["round_trips"].append(len(trips))
            startup[name]["wait_ms"].append(sum(took for _, took, _, _ in before) * 1000)
            for key in ("minor_faults", "major_faults"):
                startup[name][key].append(record[key])
            for _, _, _, call in trips:
                startup[name]["calls"][call] = startup[name]["calls"].get(call, 0) + 1
    keys = {}
    for name, path in DAY_MOVE_PROGRAMS.items():
        progress(f"X waits for {DAY_MOVE_KEYS} day moves by key: {name}")
        log = os.path.join(folder, "keys.log")
        if os.path.exists(log):
            os.remove(log)
        process = spawn([os.path.join(build, *path)], env=preloaded(build, log))
        try:
            window = window_of(process.pid, f"{name}'s window")
            # No window manager gives the focus: the bench does.
            subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], check=True)
            # The first key from xdotool's device has Qt load that device's
            # keymap (the same for every program): a modifier takes it first.
            subprocess.run(["xdotool", "key", "shift"], check=True)
            wait_until_idle(process.pid)
            started = time.monotonic()
            subprocess.run(["xdotool", "key", "--delay", "50", *["Right"] * DAY_MOVE_KEYS], check=True)
            wait_until_idle(process.pid)
            during = [wait for wait in logged_waits(log) if wait[0] >= started]
            trips = [wait for wait in during if wait[2]]
            own = os.path.basename(path[-1])
            keys[name] = {"keys": DAY_MOVE_KEYS, "waits": len(during), "round_trips": len(trips),
                          "own": sum(1 for wait in during if wait[3] == own),
                          "calls": sorted({call for _, _, _, call in trips})}
        finally:
            process.terminate()
            process.wait()
    return {"startup": startup, "keys": keys}


def render_x_waits(figures):
    lines = ["| exec → first frame | X round trips (reply still to come), median (range) | all replies waited for, "
             "median | of them the program's own code's, median | waiting, median ms "
             "| page faults, minor / major, median | round trips by call, all rounds |",
             "|---|---|---|---|---|---|---|"]
    for name, values in figures["startup"].items():
        if not values["waits"]:
            lines.append(f"| {name} | not measured | | | | | |")
            continue
        trips = values["round_trips"]
        faults = (f"{statistics.median(values['minor_faults']):.0f} / {statistics.median(values['major_faults']):.0f}"
                  if values.get("minor_faults") else "")
        # The most frequent few: a line of the page stays short (lintian asks it of the sources).
        ranked = sorted(values["calls"].items(), key=lambda item: (-item[1], item[0]))
        calls = ", ".join(f"`{call.split('(')[0]}` {count}" for call, count in ranked[:3])
        if len(ranked) > 3:
            calls += f", {len(ranked) - 3} others {sum(count for _, count in ranked[3:])}"
        lines.append(f"| {name} | {statistics.median(trips):.0f} ({min(trips)}–{max(trips)}) "
                     f"| {statistics.median(values['waits']):.0f} "
                     f"| {statistics.median(values['own']) if values.get('own') else 'not counted'} "
                     f"| {statistics.median(values['wait_ms']):.2f} | {faults} | {calls} |")
    lines += ["", "| day moved by key (Right) | keys | X round trips | all replies waited for "
              "| of them the program's own code's | round trips' calls |", "|---|---|---|---|---|---|"]
    for name, values in figures["keys"].items():
        calls = ", ".join(f"`{call}`" for call in values["calls"]) or "none"
        lines.append(f"| {name} | {values['keys']} | {values['round_trips']} | {values['waits']} "
                     f"| {values.get('own', 'not counted')} | {calls} |")
    return "\n".join(lines)


# --- the way to the first frame ---------------------------------------------

TIMELINE_ROUNDS = 3
TIMELINE_PROGRAMS = ("Tarvelia", FLOOR)
# Where the main thread's time goes, in the order of the table.
TIMELINE_KINDS = ("X server", "D-Bus", "files", "other threads (futex)", "event loop (poll of several)",
                  "other system calls", "computing (the rest)")
STRACE_LINE = re.compile(r"^(\d+)\s+(\d+\.\d+) (.*)$")
STRACE_CALL = re.compile(r"^(\w+)\((.*)$")
STRACE_RESULT = re.compile(r"= (-?\d+|0x[0-9a-f]+|\?)(?: [A-Z]+.*)? <(\d+\.\d+)>$")
FILE_CALLS = {"openat", "open", "newfstatat", "fstat", "stat", "lstat", "statx", "access", "faccessat", "faccessat2",
              "readlink", "readlinkat", "getdents64", "execve", "statfs", "fstatfs"}


def _fd_of(args):
    match = re.match(r"(\d+)", args)
    return int(match.group(1)) if match else None


def strace_timeline(path, until_wall):
    """From an strace -f -ttt -T log: the main thread's time by kind until
    `until_wall` (the first frame), in ms, with the count of calls; and the
    files opened and D-Bus messages of all threads meanwhile."""
    fds, pending, main = {}, {}, None
    spent = {kind: [0.0, 0] for kind in TIMELINE_KINDS}
    opened, dbus_messages, first = 0, 0, None
    with open(path, errors="replace") as log:
        for line in log:
            match = STRACE_LINE.match(line.rstrip("\n"))
            if not match:
                continue
            pid, at, rest = int(match.group(1)), float(match.group(2)), match.group(3)
            if main is None:
                main, first = pid, at
            if at > until_wall:
                break
            if rest.endswith("<unfinished ...>"):
                pending[pid] = (rest[: -len("<unfinished ...>")], at)
                continue
            if rest.startswith("<... "):
                begun, at = pending.pop(pid, ("", at))
                rest = begun + rest.split("resumed>", 1)[-1]
            call, result = STRACE_CALL.match(rest), STRACE_RESULT.search(rest)
            if not call or not result:
                continue
            name, args = call.group(1), call.group(2)
            took = min(float(result.group(2)), until_wall - at)  # what lies before the first frame
            value = result.group(1)
            fd = _fd_of(args)
            if name in ("openat", "open") and value.isdigit():
                fds[int(value)] = "files"
                opened += 1
            elif name == "socket" and value.isdigit():
                fds[int(value)] = "socket"
            elif name == "connect" and fd is not None:
                fds[fd] = ("X server" if "X11-unix" in args else
                           "D-Bus" if "bus" in args or "dbus" in args else "socket")
            elif name in ("eventfd2", "pipe2"):
                for number in re.findall(r"(\d+)", value + " " + args.split("[", 1)[-1][:20]):
                    fds.setdefault(int(number), "wake-up")
            elif name == "close" and fd is not None:
                fds.pop(fd, None)
            kind = fds.get(fd, "") if fd is not None else ""
            if kind == "D-Bus" and name in ("sendmsg", "recvmsg", "writev", "write", "read"):
                dbus_messages += 1
            if pid != main:
                continue
            if name == "poll" or name == "ppoll":
                polled = {fds.get(int(n), "?") for n in re.findall(r"fd=(\d+)", args)}
                kind = polled.pop() if len(polled) == 1 else "event loop (poll of several)"
            elif name in FILE_CALLS or (name == "mmap" and not re.search(r", -1, ", args)):
                kind = "files"
            elif name == "futex":
                kind = "other threads (futex)"
            if kind not in spent:
                kind = "other system calls"
            spent[kind][0] += took * 1000
            spent[kind][1] += 1
    total = (until_wall - first) * 1000 if first else 0.0
    spent["computing (the rest)"] = [max(0.0, total - sum(ms for ms, _ in spent.values())), 0]
    return {"total_ms": total, "kinds": spent, "files_opened": opened, "dbus_messages": dbus_messages}


def measure_timeline(build, rounds):
    """Per program, TIMELINE_ROUNDS runs under strace -f -ttt -T from exec to
    the first frame: where the main thread's time went (strace slows every
    system call, so the shares, not the sums, are the figure)."""
    if not shutil.which("strace"):
        return {}
    tool = os.path.join(build, "bench", "bench_startup")
    commands = dict(programs(build))
    folder = os.path.join(build, "bench", "timeline")
    os.makedirs(folder, exist_ok=True)
    results = {name: [] for name in TIMELINE_PROGRAMS}
    for round_number, order in shuffled_rounds(TIMELINE_PROGRAMS, min(rounds, TIMELINE_ROUNDS)):
        progress(f"the way to the first frame (strace), round {round_number}")
        for name in order:
            trace = os.path.join(folder, f"{'tarvelia' if name == 'Tarvelia' else 'floor'}.strace")
            process = spawn([tool, "strace", "-f", "-ttt", "-T", "-qq", "-o", trace, *commands[name]],
                            stdout=subprocess.PIPE)
            record = json.loads(process.communicate(timeout=120)[0].decode().strip().splitlines()[-1])
            if record["ok"]:
                results[name].append(strace_timeline(trace, record["frame_wall"]))
    return results


def render_timeline(figures):
    if not figures or not all(figures.values()):
        return "The way to the first frame: not measured (strace is not installed)."
    names = list(figures)
    typical = {name: sorted(runs, key=lambda run: run["total_ms"])[len(runs) // 2] for name, runs in figures.items()}
    lines = ["| exec → first frame under strace, the main thread (the median run) | "
             + " | ".join(names) + " |", "|---" * (len(names) + 1) + "|"]
    for kind in TIMELINE_KINDS:
        cells = []
        for name in names:
            ms, count = typical[name]["kinds"][kind]
            share = ms / typical[name]["total_ms"] * 100 if typical[name]["total_ms"] else 0
            cells.append(f"{ms:.1f} ms ({share:.0f} %{', ' + str(count) + ' calls' if count else ''})")
        lines.append(f"| {kind} | " + " | ".join(cells) + " |")
    lines.append("| all, exec → first frame | " + " | ".join(f"{typical[n]['total_ms']:.1f} ms" for n in names) + " |")
    lines.append("| files opened (all threads) | " + " | ".join(str(typical[n]["files_opened"]) for n in names) + " |")
    lines.append("| D-Bus reads and writes (all threads) | "
                 + " | ".join(str(typical[n]["dbus_messages"]) for n in names) + " |")
    return "\n".join(lines)


# --- redraw ----------------------------------------------------------------

def measure_redraw(build, rounds):
    progress("redraw: each view switched and rendered (QBENCHMARK)")
    process = spawn([os.path.join(build, "bench", "bench_redraw"), "-minimumvalue", "300", "-median", "21"],
                    stdout=subprocess.PIPE)
    out = process.communicate(timeout=300)[0].decode()
    times = {}
    keys = {}
    current = None
    for line in out.splitlines():
        match = re.match(r"RESULT : BenchRedraw::(switchAndRender|keyMove|keyMoveStock)\(\):(?:\"(.*)\")?:?", line)
        if match:
            current = (match.group(1), match.group(2) or "QCalendarWidget (stock)")
            continue
        match = re.match(r"\s+([\d.]+) msecs per iteration", line)
        if match and current:
            if current[0] == "switchAndRender":
                times[current[1]] = float(match.group(1))
            else:  # an iteration is two keys
                keys[current[1]] = float(match.group(1)) / 2
            current = None
    return {"views": times, "keys": keys}


def render_redraw(figures):
    lines = ["| view | switch away and back, then render the window: median ms |", "|---|---|"]
    lines += [f"| {view} | {value:.3f} |" for view, value in figures["views"].items()]
    lines += ["", "| a key that moves the day (months stay), painted and flushed | median ms per key |", "|---|---|"]
    lines += [f"| {view} | {value:.3f} |" for view, value in figures["keys"].items()]
    return "\n".join(lines)


# --- store memory ----------------------------------------------------------

def measure_store(build, rounds):
    progress("store: one lookup over a 1 MB machine.reg")
    process = spawn([os.path.join(build, "bench", "bench_store_memory")], stdout=subprocess.PIPE)
    out = process.communicate(timeout=60)[0].decode()
    return json.loads(out.strip().splitlines()[-1])


def render_store(figures):
    return "\n".join([
        "| store lookup over a 1 MB machine.reg (25 000 keys) | RSS before, KiB | after, KiB "
        "| first lookup, ms | next lookup (read afresh), ms |", "|---|---|---|---|---|",
        f"| `bench_store_memory` | {figures['rss_before_kib']} | {figures['rss_after_kib']} "
        f"| {figures['first_lookup_ms']:.1f} | {figures['next_lookup_ms']:.1f} |", "",
        "| parsing a 1 MiB machine.reg, best of 20 (at most 20 ms) | 87 000 value names, ms "
        "| lines ending in `\\\\`, ms |", "|---|---|---|",
        f"| `bench_store_memory` | {figures.get('parse_names_ms', float('nan')):.1f} "
        f"| {figures.get('parse_backslashes_ms', float('nan')):.1f} |"])


# name, measure(build, rounds) -> figures, render(figures) -> Markdown; the
# tables appear in this order.
SECTIONS = [
    ("startup", measure_startup, render_startup),
    ("startup_instructions", measure_startup_instructions, render_startup_instructions),
    ("about", measure_about, render_about),
    ("reports", measure_reports, render_reports),
    ("view_switch", measure_view_switch, render_view_switch),
    ("redraw", measure_redraw, render_redraw),
    ("store", measure_store, render_store),
    ("idle", measure_idle, render_idle),
    ("x_waits", measure_x_waits, render_x_waits),
    ("timeline", measure_timeline, render_timeline),
]


# --- targets ---------------------------------------------------------------

def _ratio(key, name, baseline):
    def figure(results):
        summary = startup_summary(results["startup"])
        return summary[name][key] / summary[baseline][key]
    return figure


def _paired(key, name, baseline):
    """The median of the per-round ratios, and its interval to show."""
    def figure(results):
        median, low, high, n = paired_ratio(results["startup"], key, name, baseline)
        shown = f"{median:.3f} × (95 % {low:.3f}–{high:.3f}, {n} rounds)" if low is not None else f"{median:.3f} ×"
        return median, shown
    return figure


def _instructions(results):
    counts = results["startup_instructions"]
    return counts["Tarvelia"] / counts[FLOOR]


# what, figure(results), limit, how the figure is written (None: the figure
# comes as (value, text)): a target is met when the value is at most the
# limit.
def _about_ratio(results):
    about = results["about"]
    return (statistics.median(about["Tarvelia's About window"]["ms"])
            / statistics.median(about["stock QDialog, same controls"]["ms"]))


TARGETS = [
    ("start-up instructions ≤ 0.87 × the floor's (same menu bar, one label)", _instructions, 0.87, "{:.3f} ×"),
    ("first frame ≤ 0.95 × the floor (median of the rounds' ratios)", _paired("frame_ms", "Tarvelia", FLOOR), 0.95,
     None),
    ("X round trips before the first frame: no more than the floor's (median)", _startup_round_trips, 0, "{:+.0f}"),
    ("X replies waited for by Tarvelia's own code before the first frame: 0 (median)",
     lambda r: statistics.median(r["x_waits"]["startup"]["Tarvelia"]["own"]), 0, "{:.0f}"),
    ("ready for input ≤ 1.0 × the floor (median of the rounds' ratios)", _paired("ready_ms", "Tarvelia", FLOOR), 1.0,
     None),
    ("first About drawn ≤ 1.15 × a stock QDialog with the same controls", _about_ratio, 1.15, "{:.2f} ×"),
    ("first About's instructions ≤ 0.93 × a stock QDialog's", _about_instructions, 0.93, "{:.2f} ×"),
    ("a year-view key ≤ 0.4 ms", lambda r: r["redraw"]["keys"]["12 months"], 0.4, "{:.3f} ms"),
    ("RSS ≤ 1.05 × the floor", _ratio("rss_kib", "Tarvelia", FLOOR), 1.05, "{:.2f} ×"),
    ("first frame ≤ 0.6 × gsimplecal", _ratio("frame_ms", "Tarvelia", "gsimplecal"), 0.6, "{:.2f} ×"),
    ("start to map ≤ 1.3 × bare Qt `QWidget`", _ratio("map_ms", "Tarvelia", BARE), 1.3, "{:.2f} ×"),
    ("RSS ≤ 1.15 × bare Qt `QWidget`", _ratio("rss_kib", "Tarvelia", BARE), 1.15, "{:.2f} ×"),
    ("each view's switch and redraw ≤ 2 ms (slowest view)", lambda r: max(r["redraw"]["views"].values()), 2.0,
     "{:.2f} ms"),
    ("first report ≤ 1.0 × a stock QMessageBox::information (instructions)",
     _report_instructions("Tarvelia, first report"), 1.0, "{:.2f} ×"),
    ("second report ≤ 1.0 × a stock second QMessageBox::information (instructions)",
     _report_instructions("Tarvelia, second report"), 1.0, "{:.2f} ×"),
    ("Месяц → Год ≤ 1.0 × stock QCalendarWidgets, one to twelve (instructions)", _view_switch_instructions, 1.0,
     "{:.2f} ×"),
    ("zero idle wake-ups to 120 s after exec", lambda r: r["idle"]["Tarvelia"]["switches"], 0, "{}"),
    ("a day moved by key: 0 X round trips (Qt's and Tarvelia's own, 20 keys)", _day_move_round_trips, 0, "{}"),
    ("a day moved by key: X replies waited for by Tarvelia's own code: 0",
     lambda r: r["x_waits"]["keys"]["Tarvelia"]["own"], 0, "{}"),
]


def render_targets(results):
    lines = ["| target | this run | met? |", "|---|---|---|"]
    for what, figure, limit, form in TARGETS:
        try:
            value = figure(results)
        except (KeyError, TypeError, ValueError, ZeroDivisionError, statistics.StatisticsError):
            lines.append(f"| {what} | not measured | |")
            continue
        value, shown = value if form is None else (value, form.format(value))
        lines.append(f"| {what} | {shown} | {'yes' if value <= limit else 'no'} |")
    return "\n".join(lines)


# --- the page --------------------------------------------------------------

def render(results):
    """The generated blocks of the page, by marker name."""
    tables = [draw(results[name]) for name, _, draw in SECTIONS if name in results]
    machine = results["machine"]
    load = (f"; load average (1 min) {machine['load_before']:.1f} at the start, {machine['load_after']:.1f} at the end"
            if "load_before" in machine else "")
    if machine.get("load_samples"):
        samples = machine["load_samples"]
        load += f", median {statistics.median(samples):.1f} and at most {max(samples):.1f} over the run"
    order = f", in a new order each round (seed {results['order_seed']})" if "order_seed" in results else ""
    tables.append(f"{results['rounds']} interleaved rounds{order} on Xvfb without a window manager, with a session "
                  f"bus of its own; machine: {machine['arch']}, {machine['cores']} cores, {machine['kernel']}{load}.")
    return {"targets": render_targets(results), "results": "\n\n".join(tables)}


TEMPLATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page.md")


def write_page(path, blocks):
    """Writes the page whole: the method (bench/page.md) with each of its
    <!-- name --> markers replaced by that block of tables."""
    with open(TEMPLATE) as template:
        text = template.read()
    for name, block in blocks.items():
        marker = f"<!-- {name} -->"
        if marker not in text:
            raise SystemExit(f"run.py: {TEMPLATE} has no {marker} marker")
        text = text.replace(marker, block)
    with open(path, "w") as page:
        page.write(text)


def check_font_cache(build):
    """Stops the run unless fontconfig's cache is current for every font
    folder: each program would otherwise scan the fonts at its start, which
    costs many times a whole normal start, for every program alike."""
    process = spawn([os.path.join(build, "bench", "bench_fontcache_check")], stdout=subprocess.PIPE)
    out = process.communicate(timeout=120)[0].decode()
    if process.returncode == 0:
        progress("fontconfig's cache is current for every font folder")
        return
    folders = "".join(f"  {line}\n" for line in out.splitlines())
    raise SystemExit(f"bench: fontconfig's cache is not current for these font folders, so every start would scan "
                     f"them and the figures would measure that:\n{folders}Run `fc-cache` (as root for the system's "
                     f"folders), then `make bench` again.")


class LoadSampler:
    """The 1-minute load average every few seconds while the run lasts: the
    machine may be shared, and the times move with its load."""

    def __init__(self, every=5.0):
        self.samples, self._done = [], threading.Event()
        self._thread = threading.Thread(target=self._sample, args=(every,), daemon=True)
        self._thread.start()

    def _sample(self, every):
        while not self._done.is_set():
            self.samples.append(os.getloadavg()[0])
            self._done.wait(every)

    def stop(self):
        self._done.set()
        self._thread.join()
        return self.samples


def run_all(build, rounds, sections=None):
    global _desktop
    _desktop = d.Desktop(window_manager=None).start()
    load = LoadSampler()
    try:
        check_font_cache(build)
        results = {"rounds": rounds, "order_seed": ORDER_SEED,
                   "machine": {"arch": platform.machine(), "cores": os.cpu_count(), "kernel": platform.release(),
                               "load_before": os.getloadavg()[0]}}
        for name, measure, _ in SECTIONS:
            if sections is None or name in sections:
                results[name] = measure(build, rounds)
        results["machine"]["load_after"] = os.getloadavg()[0]
        results["machine"]["load_samples"] = load.stop()
        return results
    finally:
        load.stop()
        _desktop.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("--rounds", type=int, default=80)
    parser.add_argument("--out", help="folder for results.json and results.md (default: BUILD_DIR)")
    parser.add_argument("--render", help="a results.json to render instead of measuring")
    parser.add_argument("--page", help="the page whose generated blocks to rewrite")
    parser.add_argument("--sections", help="measure only these sections (comma-separated), keeping the other "
                        "figures of the last run's results.json")
    args = parser.parse_args()
    if args.render:
        with open(args.render) as saved:
            results = json.load(saved)
    elif args.build:
        build = os.path.abspath(args.build)
        out = args.out or build
        sections = set(args.sections.split(",")) if args.sections else None
        unknown = (sections or set()) - {name for name, _, _ in SECTIONS}
        if unknown:
            parser.error(f"no such section: {', '.join(sorted(unknown))}")
        results = run_all(build, args.rounds, sections)
        if sections and os.path.exists(os.path.join(out, "results.json")):
            with open(os.path.join(out, "results.json")) as saved:
                results = {**json.load(saved), **results}
        with open(os.path.join(out, "results.json"), "w") as saved:
            json.dump(results, saved, indent=1, ensure_ascii=False)
        blocks = render(results)
        with open(os.path.join(out, "results.md"), "w") as tables:
            tables.write(blocks["targets"] + "\n\n" + blocks["results"] + "\n")
        progress(f"figures in {os.path.join(out, 'results.json')}, tables in {os.path.join(out, 'results.md')}")
    else:
        parser.error("give BUILD_DIR or --render")
    blocks = render(results)
    print(blocks["targets"] + "\n\n" + blocks["results"])
    if args.page:
        write_page(args.page, blocks)
        progress(f"{args.page} rewritten")


if __name__ == "__main__":
    main()
