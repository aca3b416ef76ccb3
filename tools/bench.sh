#!/usr/bin/env bash
# Runs every benchmark executable in build/bin (bench_*) and prints one table:
# benchmark, time, baseline, ratio. A benchmark's baseline is the benchmark of
# the same executable whose name is the same with "Baseline" added (any case,
# optionally after "_" or "/"); a benchmark without one is held against the
# executable's only baseline when it has exactly one. Extra arguments go to
# every executable, e.g.
#   tools/bench.sh --benchmark_min_time=0.5
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

export QT_QPA_PLATFORM=offscreen
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

shopt -s nullglob
executables=(build/bin/bench_*)
if [ ${#executables[@]} -eq 0 ]; then
    echo "bench: no bench_* executable in build/bin; build the default preset first" >&2
    exit 1
fi
for executable in "${executables[@]}"; do
    [ -x "$executable" ] || continue
    echo "bench: running $(basename "$executable")" >&2
    "$executable" --benchmark_format=json "$@" >"$results/$(basename "$executable").json"
done

python3 - "$results"/*.json <<'PY'
import json
import re
import sys

BASELINE = re.compile(r"[_/]?baseline", re.IGNORECASE)


def format_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.2f %s" % (ns / scale, unit)
    return ("%.1f ns" if ns < 10 else "%.0f ns") % ns


SCALE = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
rows = []
for path in sys.argv[1:]:
    with open(path) as f:
        report = json.load(f)
    times, order, errors = {}, [], {}
    for bench in report.get("benchmarks", []):
        if bench.get("run_type", "iteration") != "iteration":
            continue
        name = bench["name"]
        if bench.get("error_occurred"):
            errors[name] = bench.get("error_message", "error")
            order.append(name)
            continue
        times[name] = bench["real_time"] * SCALE[bench.get("time_unit", "ns")]
        order.append(name)
    measured = [n for n in order if not BASELINE.search(n)]
    baselines = {BASELINE.sub("", n): n for n in order if BASELINE.search(n)}
    only = list(baselines.values())[0] if len(baselines) == 1 else None
    for name in measured:
        base = baselines.get(name, only)
        if name in errors:
            rows.append((name, "error: " + errors[name], "", ""))
            continue
        if base is None or base not in times:
            rows.append((name, format_time(times[name]), "-", "-"))
            continue
        rows.append((name, format_time(times[name]), format_time(times[base]),
                     "%.2fx" % (times[name] / times[base])))

header = ("benchmark", "time", "baseline", "ratio")
widths = [max(len(r[i]) for r in rows + [header]) for i in range(4)]
line = lambda r: "  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in enumerate(zip(r, widths)))
print(line(header))
print("  ".join("-" * w for w in widths))
for row in rows:
    print(line(row))
PY
