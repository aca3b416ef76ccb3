#!/usr/bin/env bash
# Takes the picture of the "History Properties" dialog shown in the README:
# builds the screenshot program of the preferences tests, runs it on a
# virtual X display (Xvfb) and writes docs/history-properties.png, or the
# file named as the first argument.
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
cmake --build "$build" --target preferences_dialog_screenshot

# The xcb platform, not offscreen: the picture comes from a real X server.
QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum --server-args="-screen 0 800x600x24" \
    "$build/bin/preferences_dialog_screenshot" "$output"
echo "screenshot-dialog: wrote $output"
