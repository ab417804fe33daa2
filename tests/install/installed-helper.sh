#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and checks what came out: the helper program and its
# module and nothing else; the installed program's usage and version; and its status on a private
# desktop with a notification server, which reads "authorized" only when the program has found and
# loaded its module where the installation put it (without it, the helper has no desktop to ask).
# The host stand-in `sparefold` and its desktop entry for sparefold:// links are installed beside it.
# Usage: installed-helper.sh CMAKE BUILD_DIR PROGRAM MODULE VERSION NOTIFY_ENV DUNSTRC HOST DESKTOP_ENTRY
#   PROGRAM, MODULE: the absolute paths the installation gives the helper and its module; HOST,
#   DESKTOP_ENTRY: those of `sparefold` and its desktop entry.
set -euo pipefail
[[ $# -eq 9 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
cmake=$1 build=$2 program=$3 module=$4 version=$5 notify_env=$6 dunstrc=$7 host=$8 desktop_entry=$9

root=$(mktemp -d)
trap '"$notify_env" stop "$root/desktop"; rm -rf "$root"' EXIT
status=0
fail() { printf 'installed-helper.sh: %s\n' "$1" >&2; status=1; }

DESTDIR=$root/stage "$cmake" --install "$build" >/dev/null
installed=$(cd "$root/stage" && find . ! -type d | sed 's/^\.//' | sort)
expected=$(printf '%s\n' "$program" "$module" "$host" "$desktop_entry" | sort)
[[ $installed == "$expected" ]] || fail $'the installation holds\n'"$installed"$'\ninstead of\n'"$expected"

helper=$root/stage$program
usage=$("$helper" --help)
[[ $usage == "usage: sparefold-notify "* ]] || fail "--help printed: $usage"
shown=$("$helper" --version)
[[ $shown == "sparefold-notify $version" ]] || fail "--version printed: $shown"

shown=$("$root/stage$host" --version)
[[ $shown == "sparefold $version" ]] || fail "sparefold --version printed: $shown"
grep -qx 'MimeType=x-scheme-handler/sparefold;' "$root/stage$desktop_entry" || fail "the desktop entry handles no sparefold:// link"

"$notify_env" start "$root/desktop" "$dunstrc"
settings=$(set -a && . "$root/desktop/env" && XDG_STATE_HOME=$root/state "$helper" --status)
[[ $settings == "authorization=2 "* ]] || fail "--status with a notification server running printed: $settings"
exit $status
