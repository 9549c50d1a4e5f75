#!/usr/bin/env python3
"""Whole headless missions played by the built-in player, as times real time
(the report's simulated seconds over the process's wall seconds, start-up
included), warm cache: each data folder is played once first so its navmesh
cache exists; with --fresh every run gets a new data folder, so it bakes. Several binaries are run in interleaved rounds on one pinned
core, so a before/after pair sees the same machine.

    bench/mission_speed.py [--bin build/release/longshot ...] [--levels 1,8] [--seeds 1] [--rounds 3] [--core 9] [--fresh]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def play(binary, core, level, seed, data, report):
    cmd = [binary, "--headless", "--scene", "Gameplay", "--level", str(level),
           "--autoplay", "--seed", str(seed), "--data-dir", data, "--report", report]
    start = time.perf_counter()
    child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=lambda: os.sched_setaffinity(0, {core}))
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        raise RuntimeError(f"{binary} level {level} seed {seed} exited with {status}")
    got = json.load(open(report))
    # CPU time too: on a shared machine the wall clock counts other processes' slices.
    cpu = usage.ru_utime + usage.ru_stime
    return got["time"] / wall, wall, got, cpu


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--bin", action="append", default=None)
    p.add_argument("--levels", default="1")
    p.add_argument("--seeds", default="1")
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--core", type=int, default=9)
    p.add_argument("--fresh", action="store_true", help="a new data folder for every run: no navmesh cache")
    a = p.parse_args()
    bins = a.bin or [os.path.join(ROOT, "build", "release", "longshot")]
    cases = [(int(l), int(s)) for l in a.levels.split(",") for s in a.seeds.split(",")]
    scratch = tempfile.mkdtemp(prefix="mission-speed-")
    got = {(b, c): [] for b in bins for c in cases}
    try:
        for b in bins:
            for c in cases:
                data = os.path.join(scratch, f"{bins.index(b)}-{c[0]}-{c[1]}")
                os.makedirs(data)
                if not a.fresh:
                    play(b, a.core, c[0], c[1], data, os.path.join(scratch, "prime.json"))
        for r in range(a.rounds):
            for c in cases:
                for b in bins:
                    data = os.path.join(scratch, f"{bins.index(b)}-{c[0]}-{c[1]}")
                    if a.fresh:
                        data = os.path.join(scratch, f"fresh-{r}-{bins.index(b)}-{c[0]}-{c[1]}")
                        os.makedirs(data)
                    speed, wall, rep, cpu = play(b, a.core, c[0], c[1], data, os.path.join(scratch, "r.json"))
                    got[(b, c)].append((speed, wall, rep, cpu))
                    print(f"round {r + 1} level {c[0]} seed {c[1]} {b}: {speed:.0f}x ({rep['time']:.1f} s in {wall * 1000:.0f} ms, "
                          f"CPU {cpu * 1000:.0f} ms, {rep['result']})", file=sys.stderr)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"Headless missions, {'fresh data folders' if a.fresh else 'warm cache'}, {a.rounds} interleaved rounds on core {a.core}; load average {os.getloadavg()[0]:.1f}")
    print("Each cell: times real time by the wall clock (wall ms), then by the process's CPU time (CPU ms).")
    print("| level | seed | simulated s | " + " | ".join(bins) + " |")
    print("|---|---|---|" + "---|" * len(bins))
    for c in cases:
        sim = got[(bins[0], c)][0][2]["time"]
        cells = []
        for b in bins:
            speeds = [x[0] for x in got[(b, c)]]
            walls = [x[1] * 1000 for x in got[(b, c)]]
            cpus = [x[3] * 1000 for x in got[(b, c)]]
            by_cpu = [sim * 1000 / t for t in cpus]
            cells.append(f"{min(speeds):.0f}–{max(speeds):.0f}× ({min(walls):.0f}–{max(walls):.0f} ms); "
                         f"{min(by_cpu):.0f}–{max(by_cpu):.0f}× ({min(cpus):.0f}–{max(cpus):.0f} ms)")
        print(f"| {c[0]} | {c[1]} | {sim:.1f} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
