#!/usr/bin/env python3
"""Runs the frame benchmarks once and prints their figures as one table, each frame given as
a ratio to the bare clear-and-swap frame measured by the same program in the same run.

    python3 scripts/bench_table.py [build-bench]     (default: build-bench beside this folder)

The benchmark build must exist (configured with -DBRASK_BENCH=ON and built).
"""
import json
import os
import re
import subprocess
import sys
import tempfile

HEADLESS = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "BRASK_NO_PACING": "1"}


def run(build, program, *args):
    env = dict(os.environ, **HEADLESS)
    done = subprocess.run([os.path.join(build, "bench", program), *args], cwd=build, env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if done.returncode != 0:
        sys.exit(f"{program} failed ({done.returncode}):\n{done.stdout}")
    return done.stdout


def google_benchmark(build, program, *args):
    # The programs print more than the benchmark library's report on their standard output.
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        run(build, program, f"--benchmark_out={out.name}", "--benchmark_out_format=json", *args)
        return json.load(out)["benchmarks"]


def median_of(benchmarks, prefix):
    for b in benchmarks:
        if b["name"].startswith(prefix) and b.get("aggregate_name") == "median":
            return b
    sys.exit(f"no median for {prefix}")


def render_rows(build):
    marks = google_benchmark(
        build, "brask_render_bench",
        "--benchmark_filter=^(ClearAndSwap/|LevelFrame/1024x768/level:0/camera:1|"
        "FirefightFrame/1024x768/without:0/)",
        "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true")
    bare = median_of(marks, "ClearAndSwap/")["real_time"]
    chase = median_of(marks, "LevelFrame/1024x768/level:0/camera:1")["real_time"]
    firefight = median_of(marks, "FirefightFrame/1024x768/without:0/")["median_ms"]
    return [
        ("bare clear-and-swap", bare, bare, ""),
        ("Bedroom1, chase camera", chase, bare, ""),
        ("firefight (Bedroom1, chase camera)", firefight, bare, ""),
    ]


def real_level_row(build):
    out = run(build, "brask_real_level_frame_bench")
    found = re.search(r"([\d.]+) ms = [\d.]+ bare frames of ([\d.]+) ms", out)
    if not found:
        sys.exit(f"no figure from brask_real_level_frame_bench:\n{out}")
    return ("real level frame (Battle, Big Bedroom)", float(found[1]), float(found[2]), "")


def simulation_rows(build):
    names = {"BM_LevelFrameSimulation": "simulation, five vehicles firing",
             "BM_FiveDriverFrameSimulation": "simulation, five computer drivers"}
    rows = []
    for b in google_benchmark(build, "brask_simulation_bench"):
        if b["name"] not in names:
            continue
        bare = b["bare_frame_us"] / 1000.0
        note = (f"p99 {100 * b['p99_frame_share']:.1f} %, worst {100 * b['max_frame_share']:.1f} %,"
                f" {b['steady_allocs']:g} allocations in a steady frame")
        rows.append((names[b["name"]], b["frame_median_us"] / 1000.0, bare, note))
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build-bench"))
    rows = render_rows(build) + [real_level_row(build)] + simulation_rows(build)
    print("| frame (median) | time | bare frame of its run | in bare frames | spread, allocations |")
    print("|---|---|---|---|---|")
    for name, ms, bare, note in rows:
        ratio = ms / bare
        shown = f"{ratio:.2f}" if ratio >= 0.1 else f"{100 * ratio:.1f} %"
        time = f"{ms:.2f} ms" if ms >= 0.1 else f"{1000 * ms:.1f} µs"
        print(f"| {name} | {time} | {bare:.3f} ms | {shown} | {note} |")


if __name__ == "__main__":
    main()
