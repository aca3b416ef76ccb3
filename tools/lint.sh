#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's own C++
# sources (generated moc/uic/autogen files are never in git, so never linted).
# Any finding fails the run.
#
# Usage: tools/lint.sh [BUILD_DIR] [--with-tests]
#   BUILD_DIR  a configured build with compile_commands.json (default: build)
#   --with-tests  also lint tests/, bench/ and fuzz/
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=tools/ensure-package.sh
source tools/ensure-package.sh

build=build
roots=(src)
for arg in "$@"; do
    case "$arg" in
        --with-tests) roots+=(tests bench fuzz) ;;
        -*) echo "lint: unknown option $arg" >&2; exit 2 ;;
        *) build=$arg ;;
    esac
done

ensure_packages clang-tidy-14
tidy=clang-tidy-14
db="$build/compile_commands.json"
if [ ! -f "$db" ]; then
    echo "lint: $db missing; configure first (cmake --preset default)" >&2
    exit 2
fi

# Only files the build compiles: a source outside the database would be
# checked with guessed flags and report nonsense.
root=$(pwd)
mapfile -t files < <(git ls-files -- "${roots[@]/%//*.cpp}" | while read -r f; do
    grep -qF "\"file\": \"$root/$f\"" "$db" && echo "$f"
done)
if [ "${#files[@]}" -eq 0 ]; then
    echo "lint: no sources of ${roots[*]} found in $db" >&2
    exit 2
fi

echo "lint: clang-tidy over ${#files[@]} files"
log=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -f "$log"; rm -rf "$scratch"' EXIT
# The database comes from a GCC build; clang refuses the few GCC-only tuning
# flags in it, so they are dropped from the copy clang-tidy reads.
sed -e 's/ -fvect-cost-model=[a-z-]*//g' "$db" >"$scratch/compile_commands.json"
status=0
printf '%s\n' "${files[@]}" |
    xargs -P "$(nproc 2>/dev/null || echo 2)" -n 4 \
        "$tidy" -p "$scratch" --quiet --warnings-as-errors='*' >"$log" 2>&1 || status=$?
# clang-tidy prints "N warnings generated" for suppressed system-header noise;
# only real findings are worth showing.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
if [ "$status" -ne 0 ]; then
    echo "lint: clang-tidy reported findings" >&2
    exit 1
fi
echo "lint: clean"
