#!/usr/bin/env bash
# Starts the reference host with the module, from the build in ./build
# (RECENTOR_BUILD_DIR for another).
#   tools/demo/demo.sh                    with a display: the window, on the demo documents;
#                                         without one: as --screenshot, to the default file
#   tools/demo/demo.sh --screenshot FILE  under Xvfb: open the demo documents, show the File
#                                         menu with its recent entries, write FILE (PNG)
# The exit status is the host's: 0 only when it ran.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
# shellcheck source=tools/ensure-package.sh
source tools/ensure-package.sh

BUILD=${RECENTOR_BUILD_DIR:-build}
HOST="$BUILD/bin/recentor-host"
MODULE="$BUILD/lib/RecentorPlugin.so"
DOCUMENTS=tools/demo/documents

usage() {
    echo "Usage: tools/demo/demo.sh [--screenshot FILE]" >&2
    exit 2
}

screenshot=""
while [ $# -gt 0 ]; do
    case "$1" in
        --screenshot) [ $# -ge 2 ] || usage; screenshot=$2; shift 2 ;;
        *) usage ;;
    esac
done

for file in "$HOST" "$MODULE"; do
    if [ ! -e "$file" ]; then
        echo "demo: $file is missing; build first (./dev demo builds it)" >&2
        exit 1
    fi
done

# With a display: the user's own window and history. The demo documents are
# recorded wherever the clone lies, even inside the temporary folder that is
# excluded by default: the exclusion points into the build instead.
if [ -z "$screenshot" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "$HOST" --module "$MODULE" --excluded-location "$root/$BUILD/demo/excluded" \
        "$DOCUMENTS"/*.txt
fi

headless=false
if [ -z "$screenshot" ]; then
    headless=true
    screenshot="$BUILD/demo/reference-host.png"
fi
case "$screenshot" in /*) target=$screenshot ;; *) target="$root/$screenshot" ;; esac
mkdir -p "$(dirname "$target")"
ensure_packages xvfb xauth

# A fresh configuration folder: the picture shows the demo documents, never
# the user's own recent documents. They are copied into a folder that is not
# the excluded temporary folder, and the exclusion points elsewhere, so that
# they are recorded.
work=$(mktemp -d -t recentor-demo.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/Documents"
cp "$DOCUMENTS"/*.txt "$work/Documents/"
# Two documents of the same name, told apart in the menu by their folder.
mkdir -p "$work/Documents/projA" "$work/Documents/projB"
cp "$DOCUMENTS/meeting-notes.txt" "$work/Documents/projA/notes.txt"
cp "$DOCUMENTS/release-checklist.txt" "$work/Documents/projB/notes.txt"
# And one name far too long for a menu, shortened in its middle.
long="Quarterly report and minutes of the steering committee with every appendix, comment and the final revision.txt"
cp "$DOCUMENTS/shopping-list.txt" "$work/Documents/$long"
documents=()
for name in "release-checklist.txt" "shopping-list.txt" "todo & ideas.txt" "$long" \
            "projA/notes.txt" "projB/notes.txt"; do
    documents+=("$work/Documents/$name")
done
status=0
XDG_CONFIG_HOME="$work/config" xvfb-run --auto-servernum --server-args="-screen 0 1024x700x24" \
    "$HOST" --module "$MODULE" --excluded-location "$work/excluded" \
    --screenshot "$target" "${documents[@]}" || status=$?
if [ "$status" -ne 0 ]; then
    echo "demo: the reference host failed (exit status $status)" >&2
    exit "$status"
fi
echo "demo: screenshot written to $target"
if [ "$headless" = true ]; then
    cat <<'TEXT'
demo: there is no display, so the host ran under Xvfb and took the picture above.
To use the window, run ./dev demo again where there is a display (DISPLAY or
WAYLAND_DISPLAY set, e.g. in a desktop session or over ssh -X).
TEXT
fi
