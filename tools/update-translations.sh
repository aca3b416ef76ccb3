#!/usr/bin/env bash
# Brings the .ts files up to date with the sources (lupdate); translate the
# new or changed texts with Qt Linguist, the build compiles them (lrelease).
# No source locations: they would change with every edit of the sources.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
LUPDATE=${LUPDATE:-/usr/lib/qt5/bin/lupdate}
# update TS SOURCE...
update() { "$LUPDATE" -locations none -no-obsolete -I src "${@:2}" -ts "$1"; }
update src/RecentorPlugin/translations/RecentorPlugin_de.ts src/RecentorPlugin
# The host services have no translations of their own; the kit shows the
# module loader's messages, so its translations hold them.
update src/host/Kit/translations/recentor-hostkit_de.ts src/host/Kit src/host/Application/ModuleLoader.cpp
update src/ReferenceHost/translations/recentor-host_de.ts src/ReferenceHost
