#!/usr/bin/env python3
"""Runs two commands as interleaved A/B pairs and compares them pair by pair.

    bench/pairs.py [--runs N] [--warmup W] [--json FILE] [--env K=V ...] NAME_A CMD_A NAME_B CMD_B

Each round runs A then B, or B then A (the order alternates), so that a drift of the machine
touches both sides of a pair alike. For every run: wall time, CPU time (user + system) and the
peak resident memory of the process (from wait4). Printed: the medians of each command with their
spread, the ratio B / A of every pair and the median and spread of those ratios, and the load
average before and after. Spread is written "p25..p75, min..max".
"""
import argparse
import json
import os
import shlex
import statistics
import subprocess
import sys
import time


def spread(values):
    v = sorted(values)
    if len(v) == 1:
        return v[0], v[0], v[0], v[0], v[0]
    q = statistics.quantiles(v, n=4, method="inclusive")
    return statistics.median(v), q[0], q[2], v[0], v[-1]


def fmt(values, digits=1):
    m, q1, q3, lo, hi = spread(values)
    d = digits
    return f"{m:.{d}f} ({q1:.{d}f}..{q3:.{d}f}, {lo:.{d}f}..{hi:.{d}f})"


def run_once(argv, env):
    start = time.perf_counter()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"pairs.py: {shlex.join(argv)} failed with {proc.returncode}")
    return {"wall_ms": wall * 1e3, "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1e3,
            "maxrss_mib": usage.ru_maxrss / 1024}


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--runs", type=int, default=30)
    p.add_argument("--warmup", type=int, default=3)
    p.add_argument("--json")
    p.add_argument("--env", action="append", default=[])
    p.add_argument("name_a")
    p.add_argument("cmd_a")
    p.add_argument("name_b")
    p.add_argument("cmd_b")
    a = p.parse_args()
    env = dict(os.environ)
    for kv in a.env:
        k, _, v = kv.partition("=")
        env[k] = v
    cmds = {a.name_a: shlex.split(a.cmd_a), a.name_b: shlex.split(a.cmd_b)}
    names = [a.name_a, a.name_b]

    for _ in range(a.warmup):
        for n in names:
            run_once(cmds[n], env)
    load_before = os.getloadavg()
    runs = {n: [] for n in names}
    for r in range(a.runs):
        for n in (names if r % 2 == 0 else names[::-1]):
            runs[n].append(run_once(cmds[n], env))
    load_after = os.getloadavg()

    print(f"{a.runs} interleaved pairs after {a.warmup} warm-up pairs; load average "
          f"{load_before[0]:.2f} {load_before[1]:.2f} {load_before[2]:.2f} before, "
          f"{load_after[0]:.2f} {load_after[1]:.2f} {load_after[2]:.2f} after")
    print("median (p25..p75, min..max)")
    for n in names:
        for key, unit in (("wall_ms", "ms"), ("cpu_ms", "ms"), ("maxrss_mib", "MiB")):
            print(f"  {n:12} {key[:-3] if key != 'maxrss_mib' else 'max RSS':8} "
                  f"{fmt([x[key] for x in runs[n]])} {unit}")
    ratios = {}
    for key in ("wall_ms", "cpu_ms", "maxrss_mib"):
        ratios[key] = [b[key] / x[key] for x, b in zip(runs[a.name_a], runs[a.name_b])]
        label = {"wall_ms": "wall", "cpu_ms": "cpu", "maxrss_mib": "max RSS"}[key]
        print(f"  ratio {a.name_b}/{a.name_a} {label:8} {fmt(ratios[key], 3)}")
    if a.json:
        with open(a.json, "w") as f:
            json.dump({"runs": runs, "ratios": ratios, "load_before": load_before,
                       "load_after": load_after}, f)


if __name__ == "__main__":
    main()
