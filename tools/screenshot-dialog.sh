#!/usr/bin/env bash
# Takes the picture of the "History Properties" dialog shown in the README:
# runs the reference host on a virtual X display (Xvfb) over a history of
# the demo documents, opens the dialog through its File menu and writes
# docs/history-properties.png, or the file named as the first argument.
#   tools/screenshot-dialog.sh [OUTPUT.png] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=${1:-$root/docs/history-properties.png}
build=${2:-$root/build}

command -v xvfb-run >/dev/null || {
    echo "screenshot-dialog: xvfb-run is missing (Debian package xvfb)" >&2
    exit 1
}
if [ ! -f "$build/build.ninja" ]; then
    cmake --preset default -B "$build" -S "$root"
fi
cmake --build "$build" --target recentor-host RecentorPlugin

# A fresh configuration folder, so the picture never shows the user's own
# history; the documents outside the excluded folder, so they are recorded.
work=$(mktemp -d -t recentor-dialog.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/Documents"
cp "$root"/tools/demo/documents/*.txt "$work/Documents/"
case "$output" in /*) target=$output ;; *) target="$PWD/$output" ;; esac

# The xcb platform, not offscreen: the picture comes from a real X server.
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
    xvfb-run --auto-servernum --server-args="-screen 0 800x600x24" \
    "$build/bin/recentor-host" --module "$build/lib/RecentorPlugin.so" \
    --excluded-location "$work/excluded" --screenshot "$target" \
    --screenshot-view history-properties "$work"/Documents/*.txt
echo "screenshot-dialog: wrote $target"
