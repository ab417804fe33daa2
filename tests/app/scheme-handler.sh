#!/usr/bin/env bash
# With the terminal's entry and the application's entry both installed, as the package installs them,
# the desktop hands "sparefold://" links to the application alone.
# Usage: scheme-handler.sh UPDATE_DESKTOP_DATABASE APPLICATION_ENTRY TERMINAL_ENTRY
set -euo pipefail
[[ $# -eq 3 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/data/applications" "$root/bin"
# The programs the entries start, so that the desktop counts both entries as installed.
printf '#!/bin/sh\nexit 0\n' >"$root/bin/sparefold-app"
cp "$root/bin/sparefold-app" "$root/bin/sparefold"
chmod +x "$root/bin/sparefold-app" "$root/bin/sparefold"
sed "s|^Exec=[^ ]*|Exec=$root/bin/sparefold-app|" "$2" >"$root/data/applications/$(basename "$2")"
cp "$3" "$root/data/applications/"
"$1" "$root/data/applications"
handlers=$(env -i PATH="$root/bin:$PATH" HOME="$root" XDG_DATA_HOME="$root/data-home" XDG_DATA_DIRS="$root/data" \
  XDG_CONFIG_HOME="$root/config" XDG_CONFIG_DIRS="$root/config-dirs" gio mime x-scheme-handler/sparefold)
echo "$handlers"
grep -q "^Default application for .*: app.sparefold.Sparefold.desktop$" <<<"$handlers" ||
  { echo "scheme-handler.sh: the application is not the handler of sparefold:// links" >&2; exit 1; }
! grep -q "^[[:space:]]*sparefold.desktop$" <<<"$handlers" ||
  { echo "scheme-handler.sh: the terminal's entry still claims sparefold:// links" >&2; exit 1; }
