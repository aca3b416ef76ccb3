#!/usr/bin/env bash
# Brings the .ts files up to date with the sources (lupdate); translate the
# new or changed texts with Qt Linguist, the build compiles them (lrelease).
# No source locations: they would change with every edit of the sources.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt5/bin/lupdate}
update() { "$LUPDATE" -locations none -no-obsolete -I src "$1" -ts "$2"; }
update src/RecentorPlugin src/RecentorPlugin/translations/RecentorPlugin_de.ts
update src/host/Kit src/host/Kit/translations/recentor-hostkit_de.ts
update src/ReferenceHost src/ReferenceHost/translations/recentor-host_de.ts
