#!/usr/bin/env python3
"""Prints the results of the benchmark programs (Google Benchmark JSON files) as one table: for every
benchmark its time and each counter it measured; a benchmark with repetitions shows its median."""
import json
import os
import sys

rows = []
for path in sys.argv[1:]:
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError):
        continue
    where = os.path.basename(path)[: -len(".json")]
    program, _, platform = where.rpartition("-")
    program = program.replace("memory_bench-evening", "memory_bench")
    runs = data.get("benchmarks", [])
    medians = {r["run_name"] for r in runs if r.get("aggregate_name") == "median"}
    for r in runs:
        if r.get("run_type") == "aggregate" and r.get("aggregate_name") != "median":
            continue
        if r.get("run_type") == "iteration" and r["run_name"] in medians:
            continue
        name = r["run_name"]
        if r.get("error_occurred"):
            rows.append((program, platform, name, "skipped", r.get("error_message", "")))
            continue
        unit = r.get("time_unit", "ns")
        rows.append((program, platform, name, "time (%s)" % unit, "%.3f" % r["real_time"]))
        skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
                "aggregate_name", "aggregate_unit", "error_occurred", "error_message"}
        for key, value in r.items():
            if key in skip or not isinstance(value, (int, float)):
                continue
            rows.append((program, platform, name, key, "%.2f" % value))

header = ("program", "display", "benchmark", "measure", "value")
widths = [max(len(str(x[i])) for x in rows + [header]) for i in range(5)]
line = lambda r: "  ".join(str(v).ljust(w) for v, w in zip(r, widths)).rstrip()
print(line(header))
print(line(tuple("-" * w for w in widths)))
for r in rows:
    print(line(r))
