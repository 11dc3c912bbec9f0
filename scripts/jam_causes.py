#!/usr/bin/env python3
"""Sums up the long jams that brask_scenario_bench lists with BRASK_JAM_CAUSES set: one row per
cause (the driver's state, how it drove, what it touched: a wall, a vehicle, furniture, or
nothing), with the episodes, their seconds, and the rooms they came from.

    BRASK_JAM_CAUSES=1 ./bench/brask_scenario_bench --benchmark_filter=BM_LongSoak > soak.txt
    python3 scripts/jam_causes.py soak.txt
"""
import collections
import sys


def touched_kind(touched):
    # Furniture is named by its model and cell; the table groups it by model.
    if touched in ("wall", "vehicle", "nothing", "player one"):
        return touched
    return touched.split(" (")[0]


def main(path):
    rows = collections.defaultdict(lambda: [0, 0.0, collections.Counter()])
    total = [0, 0.0]
    for line in open(path):
        if not line.startswith("long-jam\t"):
            continue
        f = line.rstrip("\n").split("\t")
        room, seconds = f[1].replace(".txt", ""), float(f[5])
        state, motion, touched = f[6].split()[0], f[7].split()[0], f[8].rsplit(" ", 1)[0]
        row = rows[(state, motion, touched_kind(touched))]
        row[0] += 1
        row[1] += seconds
        row[2][room] += 1
        total[0] += 1
        total[1] += seconds
    print(f"{'state':8} {'drove':9} {'touched':24} {'episodes':>8} {'seconds':>8}  rooms")
    for key, (count, seconds, rooms) in sorted(rows.items(), key=lambda kv: -kv[1][1]):
        where = ", ".join(f"{r} {n}" for r, n in rooms.most_common())
        print(f"{key[0]:8} {key[1]:9} {key[2]:24} {count:8} {seconds:8.1f}  {where}")
    print(f"{'all':43} {total[0]:8} {total[1]:8.1f}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/dev/stdin")
