#!/usr/bin/env bash
# Runs every benchmark executable in build/bin (bench_*) and prints one table:
# benchmark, time, baseline, ratio. A benchmark's baseline is the benchmark of
# the same executable whose name is the same with "Baseline" added (any case,
# optionally after "_" or "/"), or the one its label names ("baseline:NAME");
# when an executable has a single baseline that no benchmark claims by name,
# its other benchmarks are held against that one.
# Times are medians of BENCH_REPETITIONS runs (default 3), since a benchmark
# and its baseline run at different moments of a possibly busy machine.
# Extra arguments go to every executable, e.g.
#   tools/bench.sh --benchmark_min_time=0.5
# BENCH_BIN_DIR points at another build's bin directory (default build/bin).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The one place the benchmarks' platform is chosen: no display needed.
export QT_QPA_PLATFORM=offscreen
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

shopt -s nullglob
bin_dir=${BENCH_BIN_DIR:-build/bin}
executables=("$bin_dir"/bench_*)
if [ ${#executables[@]} -eq 0 ]; then
    echo "bench: no bench_* executable in $bin_dir; build the default preset first" >&2
    exit 1
fi
for executable in "${executables[@]}"; do
    [ -x "$executable" ] || continue
    echo "bench: running $(basename "$executable")" >&2
    # Qt's offscreen platform warns on every dialog; keep stderr for failures.
    name=$(basename "$executable")
    if ! "$executable" --benchmark_format=json \
        --benchmark_repetitions="${BENCH_REPETITIONS:-3}" --benchmark_report_aggregates_only=true \
        "$@" >"$results/$name.json" 2>"$results/$name.log"; then
        cat "$results/$name.log" >&2
        echo "bench: $name failed" >&2
        exit 1
    fi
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
        text = f.read()
    if not text.strip():
        continue  # a --benchmark_filter that matched nothing in this executable
    report = json.loads(text)
    times, order, errors, named = {}, [], {}, {}
    benches = report.get("benchmarks", [])
    medians = [b for b in benches if b.get("aggregate_name") == "median"]
    for bench in benches:
        name = bench.get("run_name", bench["name"])
        if bench.get("error_occurred") and name not in errors:
            errors[name] = bench.get("error_message", "error")
            order.append(name)
    for bench in medians or benches:
        if not medians and bench.get("run_type", "iteration") != "iteration":
            continue
        name = bench.get("run_name", bench["name"])
        if name in errors or name in times:
            continue
        times[name] = bench["real_time"] * SCALE[bench.get("time_unit", "ns")]
        order.append(name)
        # A benchmark measured against another's baseline names it in its
        # label: state.SetLabel("baseline:BM_Other").
        label = bench.get("label", "")
        if label.startswith("baseline:"):
            named[name] = label[len("baseline:"):]
    measured = [n for n in order if not BASELINE.search(n)]
    baselines = {BASELINE.sub("", n): n for n in order if BASELINE.search(n)}
    claimed = any(key in measured for key in baselines)
    only = list(baselines.values())[0] if len(baselines) == 1 and not claimed else None
    for name in measured:
        base = named.get(name) or baselines.get(name, only)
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
