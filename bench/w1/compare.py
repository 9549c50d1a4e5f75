#!/usr/bin/env python3
"""W1 side by side in one run: our engine, --raw (Bullet and Recast/Detour
used directly) and, when godot3-server is installed, the Godot 3 peer, in
interleaved rounds on one pinned core. Prints the frame means (range over the
rounds), the bake and the ratios, and the workload counters of each.

    bench/w1/compare.py [--w1 build/release/bench/w1/w1] [--rounds 3] [--ns 50,200] [--core 7]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PEER = os.path.join(os.path.dirname(ROOT), "shared", "peers", "godot3", "run.sh")


def ours(w1, core, n, raw, scratch):
    out = os.path.join(scratch, "w1.json")
    cmd = ["taskset", "-c", str(core), w1, "--n", str(n), "--runs", "1", "--json", out] + (["--raw"] if raw else [])
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    series = json.load(open(out))["series"][0]
    run = series["runs"][0]
    return {"frame": run["frame_mean_us"], "logic": run["logic_mean_us"], "bake": run["bake_ms"], "bake_cpu": run["bake_cpu_ms"],
            "saw": run["counters"]["rays_saw_player"], "queries": run["counters"]["path_queries"],
            "rays": run["counters"]["rays_cast"]}


def godot(core, n, scratch, peer):
    results = os.path.join(scratch, "godot")
    shutil.rmtree(results, ignore_errors=True)
    env = dict(os.environ, REPS="1", NS=str(n), RESULTS=results, W1_WORK=os.path.join(scratch, "godot-work"))
    subprocess.run(["taskset", "-c", str(core), peer], check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    m = json.load(open(os.path.join(results, "summary.json")))["medians"][str(n)]
    value = lambda key: m[key]["median"] if isinstance(m.get(key), dict) else m.get(key, "?")
    return {"frame": value("frame_mean"), "logic": value("logic_mean"), "bake": value("bake_ms"),
            "saw": value("seen"), "queries": value("queries"), "rays": value("rays")}


def span(values):
    return f"{min(values):,.0f}–{max(values):,.0f}"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--w1", default=os.path.join(ROOT, "build", "release", "bench", "w1", "w1"))
    p.add_argument("--rounds", type=int, default=3)
    p.add_argument("--ns", default="50,200")
    p.add_argument("--core", type=int, default=7)
    a = p.parse_args()
    ns = [int(x) for x in a.ns.split(",")]
    peer = PEER if shutil.which("godot3-server") and os.path.exists(PEER) else None
    variants = ["ours", "raw"] + (["godot"] if peer else [])
    got = {(v, n): [] for v in variants for n in ns}
    scratch = tempfile.mkdtemp(prefix="w1-compare-")
    try:
        for r in range(a.rounds):
            for n in ns:
                for v in variants:
                    res = godot(a.core, n, scratch, peer) if v == "godot" else ours(a.w1, a.core, n, v == "raw", scratch)
                    got[(v, n)].append(res)
                    print(f"round {r + 1} N={n} {v}: frame {res['frame']:.1f} us, bake {res['bake']:.0f} ms", file=sys.stderr)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"W1, {a.rounds} interleaved rounds on core {a.core}; load average {os.getloadavg()[0]:.1f}")
    print("| Figure | " + " | ".join(variants) + " | ours vs raw | " + ("peer / ours |" if peer else ""))
    print("|---|" + "---|" * (len(variants) + 1 + (1 if peer else 0)))
    for n in ns:
        frames = {v: [x["frame"] for x in got[(v, n)]] for v in variants}
        row = f"| W1 N={n} frame mean µs | " + " | ".join(span(frames[v]) for v in variants)
        ratio = [o / w for o, w in zip(frames["ours"], frames["raw"])]
        row += f" | {min(ratio):.2f}–{max(ratio):.2f}× |"
        if peer:
            faster = [g / o for g, o in zip(frames["godot"], frames["ours"])]
            row += f" {min(faster):.1f}–{max(faster):.1f}× faster |"
        print(row)
    bakes = {v: [x["bake"] for x in got[(v, ns[0])]] for v in variants}
    print("| W1 navmesh bake ms | " + " | ".join(span(bakes[v]) for v in variants) + " | | " + ("|" if peer else ""))
    cpu = {v: [x["bake_cpu"] for x in got[(v, ns[0])]] for v in variants if v != "godot"}
    print("| W1 navmesh bake CPU ms | " + " | ".join(span(cpu[v]) if v in cpu else "?" for v in variants) + " | | " + ("|" if peer else ""))
    print()
    print("workload counters (first round): rays cast, rays that saw the player, path queries")
    for n in ns:
        print(f"  N={n}: " + "; ".join(f"{v} {got[(v, n)][0]['rays']}, {got[(v, n)][0]['saw']}, {got[(v, n)][0]['queries']}" for v in variants))


if __name__ == "__main__":
    main()
