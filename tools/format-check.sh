#!/usr/bin/env bash
# Fails when a C++ source in git differs from what clang-format (with the
# root .clang-format) would make of it. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=tools/ensure-package.sh
source tools/ensure-package.sh

# Pinned: another clang-format version formats some constructs differently.
ensure_packages clang-format-14
format=clang-format-14

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
echo "format-check: ${#files[@]} files"
if ! printf '%s\n' "${files[@]}" | xargs "$format" --dry-run -Werror; then
    echo "format-check: run clang-format -i on the files above" >&2
    exit 1
fi
echo "format-check: clean"
