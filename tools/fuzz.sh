#!/usr/bin/env bash
# Builds the fuzz preset and runs each fuzz target for a bounded time.
#   tools/fuzz.sh [SECONDS] [TARGET...]     (default: 60 s each, every target)
# Seeds are copied to a scratch directory, so the corpora in the repository
# only change by hand. A finding fails the run; its input is kept under
# build-fuzz/findings/<target>/ to be turned into a regression test
# (tests/regression/inputs/<target>/).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
shift || true
targets=("$@")

# Through ./dev, which installs clang and its fuzzing runtime when missing.
./dev build fuzz

# Every target fuzz/CMakeLists.txt builds; each must have its seeds in
# fuzz/<target>/corpus.
if [ ${#targets[@]} -eq 0 ]; then
    for binary in build-fuzz/bin/fuzz_*; do
        targets+=("${binary##*/fuzz_}")
    done
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Prints the outcome of one target; its exit status is 1 on a finding.
fuzz_target() {
    local target=$1
    local binary=build-fuzz/bin/fuzz_$target
    local corpus=$scratch/$target/corpus
    local findings=build-fuzz/findings/$target
    local log=$scratch/$target.log
    mkdir -p "$corpus" "$findings"
    cp fuzz/"$target"/corpus/* "$corpus"/
    # One input may take seconds under the sanitizers (the state target
    # restores lists of 100,000 entries), never a minute; slow inputs are
    # scheduled less, so that they do not eat the time of the quick ones.
    if "$binary" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=60 \
        -entropic_scale_per_exec_time=1 -report_slow_units=60 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1; then
        local runs
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        echo "fuzz $target: no finding in ${seconds} s, ${runs:-?} executions"
    else
        tail -n 60 "$log"
        echo "fuzz $target: FINDING, input kept in $findings/" >&2
        return 1
    fi
}

# Each fuzzer is single-threaded, so the targets run side by side: the whole
# run takes the time of one target on a machine with as many cores.
echo "== fuzz ${targets[*]}: ${seconds} s each, side by side =="
pids=()
for target in "${targets[@]}"; do
    fuzz_target "$target" &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
exit $failed
