#!/usr/bin/env bash
# Runs every benchmark executable in build/bin (bench_*) and prints three
# tables from the medians of BENCH_REPETITIONS runs (default 5):
# - every benchmark with its floor and the ratio. A benchmark's floor is the
#   one its label names ("floor:NAME"), else the benchmark of the same name
#   with "Baseline" or "Floor" added, or an executable's only floor. A label
#   may also name a contract floor ("contract:NAME"): the least the host's
#   interfaces let the same work cost. Each ratio of medians comes with the
#   range of the ratios of the single repetitions, paired in turn;
# - the targets: benchmarks whose label also says "target:R" (ratio to the
#   floor at most R), "contract_target:R" (ratio to the contract floor at
#   most R) or "counter:C target_kB:N" (counter C at most N kB above the
#   floor's), each with whether the median meets it;
# - the scale: benchmarks named BM_Scale*/N, with the growth per decade of N.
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
        --benchmark_repetitions="${BENCH_REPETITIONS:-5}" \
        --benchmark_enable_random_interleaving=true \
        "$@" >"$results/$name.json" 2>"$results/$name.log"; then
        cat "$results/$name.log" >&2
        echo "bench: $name failed" >&2
        exit 1
    fi
done

python3 - "$results"/*.json <<'PY'
import json
import math
import re
import sys

FLOOR = re.compile(r"[_/]?(baseline|floor)$", re.IGNORECASE)
SCALE = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def format_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.2f %s" % (ns / scale, unit)
    return ("%.1f ns" if ns < 10 else "%.0f ns") % ns


def table(header, rows):
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(c.ljust(w) if i == 0 else c.rjust(w)
                               for i, (c, w) in enumerate(zip(r, widths)))
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for row in rows:
        print(line(row))


def label_fields(label):
    return dict(item.split(":", 1) for item in label.split() if ":" in item)


def read(path):
    """Medians of one executable: name -> (ns, counters, label fields, times of
    the single repetitions), in order."""
    with open(path) as f:
        text = f.read()
    if not text.strip():
        return {}, [], {}  # a --benchmark_filter that matched nothing here
    benches = json.loads(text).get("benchmarks", [])
    medians = [b for b in benches if b.get("aggregate_name") == "median"]
    found, order, errors, single = {}, [], {}, {}
    for bench in benches:
        name = bench.get("run_name", bench["name"]).replace("/iterations:1", "")
        if bench.get("error_occurred") and name not in errors:
            errors[name] = bench.get("error_message", "error")
            order.append(name)
        if bench.get("run_type", "iteration") == "iteration" and not bench.get("error_occurred"):
            single.setdefault(name, []).append(
                (bench.get("repetition_index", 0),
                 bench["real_time"] * SCALE[bench.get("time_unit", "ns")]))
    for bench in medians or benches:
        if not medians and bench.get("run_type", "iteration") != "iteration":
            continue
        name = bench.get("run_name", bench["name"]).replace("/iterations:1", "")
        if name in errors or name in found:
            continue
        counters = {k: v for k, v in bench.items() if k.endswith("_kB")}
        found[name] = (bench["real_time"] * SCALE[bench.get("time_unit", "ns")], counters,
                       label_fields(bench.get("label", "")),
                       [ns for _, ns in sorted(single.get(name, []))])
        order.append(name)
    # Repetitions run interleaved, so the report's order says nothing; by
    # name, a benchmark and its floor stand close.
    return found, sorted(order), errors


def ratio_text(found, name, floor):
    """The ratio of the medians and the range of the repetitions' ratios."""
    ns, _, _, times = found[name]
    floor_ns, _, _, floor_times = found[floor]
    text = "%.2fx" % (ns / floor_ns)
    pairs = [a / b for a, b in zip(times, floor_times) if b > 0]
    if len(pairs) > 1:
        text += " (%.2f-%.2f)" % (min(pairs), max(pairs))
    return ns / floor_ns, text


rows, targets, scale = [], [], {}
for path in sys.argv[1:]:
    found, order, errors = read(path)
    floors = {FLOOR.sub("", n): n for n in order if FLOOR.search(n)}
    # An executable with one floor that no benchmark claims by name holds
    # all its benchmarks against it.
    only = None
    if len(floors) == 1 and not any(key in order for key in floors):
        only = list(floors.values())[0]
    for name in order:
        if name in errors:
            rows.append((name, "error: " + errors[name], "", "", "", ""))
            continue
        ns, counters, fields, _ = found[name]
        match = re.match(r"(BM_Scale\w+)/(\d+)$", name)
        if match:
            scale.setdefault(match.group(1), []).append((int(match.group(2)), ns))
        if FLOOR.search(name):
            continue
        floor = fields.get("floor") or floors.get(name) or only
        contract = fields.get("contract")
        contract_cells, contract_targets = ("-", "-"), []
        if contract in found:
            contract_ratio, contract_text = ratio_text(found, name, contract)
            contract_cells = (format_time(found[contract][0]), contract_text)
            if "contract_target" in fields:
                goal = float(fields["contract_target"])
                contract_targets.append(("%s (contract)" % name, format_time(ns),
                                "%s %s" % (contract, format_time(found[contract][0])),
                                contract_text, "<= %gx" % goal,
                                "yes" if contract_ratio <= goal else "NO"))
        if floor not in found:
            rows.append((name, format_time(ns), "-", "-") + contract_cells)
            targets.extend(contract_targets)
            continue
        floor_ns, floor_counters, _, _ = found[floor]
        ratio, text = ratio_text(found, name, floor)
        rows.append((name, format_time(ns), format_time(floor_ns), text) + contract_cells)
        if "target" in fields:
            goal = float(fields["target"])
            targets.append((name, format_time(ns), "%s %s" % (floor, format_time(floor_ns)),
                            text, "<= %gx" % goal, "yes" if ratio <= goal else "NO"))
        if "counter" in fields and "target_kB" in fields:
            counter = fields["counter"]
            value, base = counters.get(counter, math.nan), floor_counters.get(counter, math.nan)
            goal = float(fields["target_kB"])
            targets.append(("%s %s" % (name, counter), "%.0f kB" % value,
                            "%s %.0f kB" % (floor, base), "+%.0f kB" % (value - base),
                            "<= +%g kB" % goal, "yes" if value - base <= goal else "NO"))
        targets.extend(contract_targets)

table(("benchmark", "time", "floor", "ratio", "contract floor", "ratio"), rows)
if targets:
    print()
    table(("target", "median", "floor", "ratio", "target", "met"), targets)
if scale:
    print()
    scale_rows = []
    for name, points in scale.items():
        points.sort()
        for i, (n, ns) in enumerate(points):
            growth = "-"
            if i > 0:
                previous_n, previous_ns = points[i - 1]
                decades = math.log10(n / previous_n)
                growth = "%.1fx" % ((ns / previous_ns) ** (1 / decades))
            scale_rows.append((name, "{:,}".format(n), format_time(ns), growth))
    table(("scale", "entries", "time", "growth per decade"), scale_rows)
PY
