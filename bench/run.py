#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

"""Start-up, memory, redraw and idle benchmarks of Tarvelia against peers.

Runs every program interleaved (each round in a new, seeded order) on a
private Xvfb display without a window manager, with a session bus of its
own, and writes the figures (JSON) and their tables (Markdown) under the
build folder.
BENCHMARKS.md changes only when asked to (--page), from saved figures.

Usage: run.py BUILD_DIR [--rounds N] [--out DIR]
       run.py --render DIR/results.json --page BENCHMARKS.md

To add a measurement: write a function measure(build, rounds) returning
JSON-able figures and a function render(figures) returning Markdown, and
list them in SECTIONS; a target over any section's figures goes in TARGETS.
"""
import argparse
import json
import os
import platform
import random
import re
import signal
import shutil
import statistics
import subprocess
import sys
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


def measure_startup(build, rounds):
    """Per program, every round's times to map and to first frame and its
    PSS; a round that did not draw leaves no figure."""
    keys = ("map_ms", "frame_ms", "ready_ms", "pss_kib")
    results = {name: {key: [] for key in keys} for name, _ in programs(build)}
    tool = os.path.join(build, "bench", "bench_startup")
    for round_number, order in shuffled_rounds(programs(build), rounds):
        progress(f"start-up round {round_number}/{rounds}")
        for name, command in order:
            process = spawn([tool, *command], stdout=subprocess.PIPE)
            out, _ = process.communicate(timeout=60)
            record = json.loads(out.decode().strip().splitlines()[-1])
            if record["ok"]:
                for key in keys:
                    results[name][key].append(record[key])
    return results


def medians(values):
    return {key: statistics.median(series) for key, series in values.items() if series}


def startup_summary(figures):
    """Median figures per program, and the two baselines."""
    return {name: medians(values) for name, values in figures.items() if values["map_ms"]}


def spread(values):
    return f"{min(values):.0f}–{max(values):.0f}"


def render_startup(figures):
    summary = startup_summary(figures)
    bare, floor = summary[BARE], summary[FLOOR]
    lines = ["| program | start to map, median ms (range) | × bare QWidget | start to first frame, median ms (range) "
             "| × floor | ready for input, median ms (range) | × floor | PSS, median KiB | × floor |",
             "|---|---|---|---|---|---|---|---|---|"]
    for name, values in figures.items():
        if name not in summary:
            lines.append(f"| {name} | did not draw | | | | | | | |")
            continue
        m = summary[name]
        lines.append(f"| {name} | {m['map_ms']:.1f} ({spread(values['map_ms'])}) | {m['map_ms'] / bare['map_ms']:.2f} "
                     f"| {m['frame_ms']:.1f} ({spread(values['frame_ms'])}) | {m['frame_ms'] / floor['frame_ms']:.2f} "
                     f"| {m['ready_ms']:.1f} ({spread(values['ready_ms'])}) | {m['ready_ms'] / floor['ready_ms']:.2f} "
                     f"| {m['pss_kib']:.0f} | {m['pss_kib'] / floor['pss_kib']:.2f} |")
    return "\n".join(lines)


# Instructions from exec to the first idle moment after the window is up,
# under callgrind: the same figure for the same binaries whatever the
# machine's load, where the times above move by a few per cent between runs.
INSTRUCTION_PROGRAMS = ("Tarvelia", FLOOR, "bare Qt 6 QLabel (text, fonts)")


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
            time.sleep(2)  # past the first paint; the program then sleeps until an event
        finally:
            process.send_signal(signal.SIGINT)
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


def measure_about(build, rounds):
    """Per window, every round's milliseconds (wall and CPU) from the Help
    item to the end of the first paint, each opening in a fresh process,
    interleaved; and, where valgrind is installed, the instructions of that
    span in one more opening each."""
    tool = os.path.join(build, "bench", "bench_about")
    results = {name: {"ms": [], "cpu_ms": []} for name in ABOUT}
    for round_number, order in shuffled_rounds(ABOUT.items(), rounds):
        progress(f"first About round {round_number}/{rounds}")
        for name, mode in order:
            process = spawn([tool, mode], stdout=subprocess.PIPE)
            out, _ = process.communicate(timeout=60)
            record = json.loads(out.decode().strip().splitlines()[-1])
            for key in ("ms", "cpu_ms"):
                results[name][key].append(record[key])
    if shutil.which("valgrind"):
        progress("first About: instructions (callgrind)")
        for name, mode in ABOUT.items():
            process = spawn(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                             "--callgrind-out-file=/dev/null", tool, mode],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            err = process.communicate(timeout=300)[1].decode()
            counts = [int(n) for n in re.findall(r"Collected : (\d+)", err)]
            results[name]["instructions"] = max(counts) if counts else None
    return results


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


# --- idle ------------------------------------------------------------------

IDLE_SECONDS = 10


def measure_idle(build, rounds):
    """Context switches of all the program's threads while it sits untouched."""
    progress(f"idle: {IDLE_SECONDS} s with the window open")
    process = spawn([os.path.join(build, "app", "Tarvelia")])
    try:
        d.wait_for(lambda: d.window_by_name("Календарь", process.pid), what="the window")
        time.sleep(1.5)  # past the start-up's own work; what follows is idle

        def switches():
            total = 0
            for task in os.listdir(f"/proc/{process.pid}/task"):
                with open(f"/proc/{process.pid}/task/{task}/status") as status:
                    for line in status:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            total += int(line.split()[1])
            return total

        before = switches()
        time.sleep(IDLE_SECONDS)
        return {"switches": switches() - before, "seconds": IDLE_SECONDS}
    finally:
        process.terminate()
        process.wait()


def render_idle(figures):
    return f"Idle: {figures['switches']} context switches of Tarvelia's threads in {figures['seconds']} s untouched."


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
        f"| {figures['first_lookup_ms']:.1f} | {figures['next_lookup_ms']:.1f} |"])


# name, measure(build, rounds) -> figures, render(figures) -> Markdown; the
# tables appear in this order.
SECTIONS = [
    ("startup", measure_startup, render_startup),
    ("startup_instructions", measure_startup_instructions, render_startup_instructions),
    ("about", measure_about, render_about),
    ("redraw", measure_redraw, render_redraw),
    ("store", measure_store, render_store),
    ("idle", measure_idle, render_idle),
]


# --- targets ---------------------------------------------------------------

def _ratio(key, name, baseline):
    def figure(results):
        summary = startup_summary(results["startup"])
        return summary[name][key] / summary[baseline][key]
    return figure


# what, figure(results), limit, how the figure is written: a target is met
# when the figure is at most the limit.
def _about_ratio(results):
    about = results["about"]
    return (statistics.median(about["Tarvelia's About window"]["ms"])
            / statistics.median(about["stock QDialog, same controls"]["ms"]))


TARGETS = [
    ("first frame ≤ 0.97 × the floor (same menu bar, one label)", _ratio("frame_ms", "Tarvelia", FLOOR), 0.97,
     "{:.2f} ×"),
    ("ready for input ≤ 1.0 × the floor", _ratio("ready_ms", "Tarvelia", FLOOR), 1.0, "{:.2f} ×"),
    ("first About drawn ≤ 1.15 × a stock QDialog with the same controls", _about_ratio, 1.15, "{:.2f} ×"),
    ("a year-view key ≤ 0.4 ms", lambda r: r["redraw"]["keys"]["12 months"], 0.4, "{:.3f} ms"),
    ("PSS ≤ 1.05 × the floor", _ratio("pss_kib", "Tarvelia", FLOOR), 1.05, "{:.2f} ×"),
    ("first frame ≤ 0.6 × gsimplecal", _ratio("frame_ms", "Tarvelia", "gsimplecal"), 0.6, "{:.2f} ×"),
    ("start to map ≤ 1.3 × bare Qt `QWidget`", _ratio("map_ms", "Tarvelia", BARE), 1.3, "{:.2f} ×"),
    ("PSS ≤ 1.15 × bare Qt `QWidget`", _ratio("pss_kib", "Tarvelia", BARE), 1.15, "{:.2f} ×"),
    ("each view's switch and redraw ≤ 2 ms (slowest view)", lambda r: max(r["redraw"]["views"].values()), 2.0,
     "{:.2f} ms"),
    ("zero idle wake-ups", lambda r: r["idle"]["switches"], 0, "{}"),
]


def render_targets(results):
    lines = ["| target | this run | met? |", "|---|---|---|"]
    for what, figure, limit, form in TARGETS:
        try:
            value = figure(results)
        except (KeyError, ValueError, ZeroDivisionError):
            lines.append(f"| {what} | not measured | |")
            continue
        lines.append(f"| {what} | {form.format(value)} | {'yes' if value <= limit else 'no'} |")
    return "\n".join(lines)


# --- the page --------------------------------------------------------------

def render(results):
    """The generated blocks of the page, by marker name."""
    tables = [draw(results[name]) for name, _, draw in SECTIONS if name in results]
    machine = results["machine"]
    load = (f"; load average (1 min) {machine['load_before']:.1f} at the start, {machine['load_after']:.1f} at the end"
            if "load_before" in machine else "")
    order = f", in a new order each round (seed {results['order_seed']})" if "order_seed" in results else ""
    tables.append(f"{results['rounds']} interleaved rounds{order} on Xvfb without a window manager, with a session "
                  f"bus of its own; machine: {machine['arch']}, {machine['cores']} cores, {machine['kernel']}{load}.")
    return {"targets": render_targets(results), "results": "\n\n".join(tables)}


def write_page(path, blocks):
    """Replaces each <!-- name --> … <!-- /name --> block of the page."""
    with open(path) as page:
        text = page.read()
    for name, block in blocks.items():
        pattern = re.compile(rf"(<!-- {name} -->\n).*?(<!-- /{name} -->)", re.S)
        if not pattern.search(text):
            raise SystemExit(f"run.py: {path} has no <!-- {name} --> … <!-- /{name} --> block")
        text = pattern.sub(lambda m: m.group(1) + block + "\n" + m.group(2), text)
    with open(path, "w") as page:
        page.write(text)


def run_all(build, rounds):
    global _desktop
    _desktop = d.Desktop(window_manager=None).start()
    try:
        results = {"rounds": rounds, "order_seed": ORDER_SEED,
                   "machine": {"arch": platform.machine(), "cores": os.cpu_count(), "kernel": platform.release(),
                               "load_before": os.getloadavg()[0]}}
        for name, measure, _ in SECTIONS:
            results[name] = measure(build, rounds)
        results["machine"]["load_after"] = os.getloadavg()[0]
        return results
    finally:
        _desktop.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--out", help="folder for results.json and results.md (default: BUILD_DIR)")
    parser.add_argument("--render", help="a results.json to render instead of measuring")
    parser.add_argument("--page", help="the page whose generated blocks to rewrite")
    args = parser.parse_args()
    if args.render:
        with open(args.render) as saved:
            results = json.load(saved)
    elif args.build:
        build = os.path.abspath(args.build)
        results = run_all(build, args.rounds)
        out = args.out or build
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
