#!/usr/bin/env bash
# Starts the reference host with the module, using the build in ./build.
#   tools/demo/demo.sh                      run it on the current display
#   tools/demo/demo.sh --screenshot FILE    run it under Xvfb, open the demo documents, show
#                                      the File menu with its recent entries, write FILE
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

BUILD=${RECENTOR_BUILD_DIR:-build}
HOST="$BUILD/bin/recentor-host"
MODULE="$BUILD/lib/RecentorPlugin.so"

usage() {
    echo "Usage: tools/demo/demo.sh [--screenshot FILE]" >&2
    exit 2
}

screenshot=""
while [ $# -gt 0 ]; do
    case "$1" in
        --screenshot) [ $# -ge 2 ] || usage; screenshot=$2; shift 2 ;;
        -h|--help) usage ;;
        *) usage ;;
    esac
done

for file in "$HOST" "$MODULE"; do
    if [ ! -e "$file" ]; then
        echo "demo: $file is missing; build first (./dev build)" >&2
        exit 1
    fi
done

if [ -n "$screenshot" ]; then
    # A fresh configuration folder: the picture shows the samples, never the
    # user's own recent documents. The samples are copied out of the
    # repository into a folder that is not the excluded temporary folder.
    work=$(mktemp -d -t recentor-demo.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/config" "$work/Documents"
    cp tools/demo/documents/*.txt "$work/Documents/"
    # Two documents of the same name, told apart in the menu by their folder.
    mkdir -p "$work/Documents/projA" "$work/Documents/projB"
    cp tools/demo/documents/meeting-notes.txt "$work/Documents/projA/notes.txt"
    cp tools/demo/documents/release-checklist.txt "$work/Documents/projB/notes.txt"
    case "$screenshot" in /*) target=$screenshot ;; *) target="$PWD/$screenshot" ;; esac
    mkdir -p "$(dirname "$target")"
    documents=()
    for name in "release-checklist.txt" "shopping-list.txt" "todo & ideas.txt" "projA/notes.txt" \
                "projB/notes.txt"; do
        documents+=("$work/Documents/$name")
    done
    # The documents sit below the temporary folder; point the exclusion
    # somewhere else so that they are recorded.
    XDG_CONFIG_HOME="$work/config" xvfb-run --auto-servernum --server-args="-screen 0 1024x700x24" \
        "$HOST" --module "$MODULE" --excluded-location "$work/excluded" \
        --screenshot "$target" "${documents[@]}"
    echo "demo: screenshot written to $target"
    exit 0
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat <<'TEXT'
demo: there is no display to show the application on.
To see it without a display, write a screenshot instead:
    ./dev demo --screenshot reference-host.png
It runs the host under Xvfb, opens the sample documents, opens the File menu
with the recent entries and saves the picture.
TEXT
    exit 0
fi

exec "$HOST" --module "$MODULE" tools/demo/documents/*.txt
