#!/usr/bin/env bash
# Installs a build into a temporary DESTDIR and checks what came out: the helper program and its
# desktop program, the other programs' files (the widgets' user service starting the widgets program
# from the same folder), and nothing else; every installed program answering --version
# with its name and the version; the installed helper's usage; and its status on a private
# desktop with a notification server, which reads "authorized" only when the helper has found and
# become its desktop program where the installation put it (without it, the helper has no desktop
# to ask).
# Usage: installed-helper.sh CMAKE BUILD_DIR PROGRAM DESKTOP_PROGRAM VERSION NOTIFY_ENV DUNSTRC [OTHER_FILE...]
#   PROGRAM, DESKTOP_PROGRAM: the absolute paths the installation gives the helper and its desktop
#   program.
#   OTHER_FILE: the absolute paths of the other programs' installed files.
set -euo pipefail
[[ $# -ge 7 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
cmake=$1 build=$2 program=$3 desktop_program=$4 version=$5 notify_env=$6 dunstrc=$7
shift 7

root=$(mktemp -d)
trap '"$notify_env" stop "$root/desktop"; rm -rf "$root"' EXIT
status=0
fail() { printf 'installed-helper.sh: %s\n' "$1" >&2; status=1; }

DESTDIR=$root/stage "$cmake" --install "$build" >/dev/null
installed=$(cd "$root/stage" && find . ! -type d | sed 's/^\.//' | sort)
expected=$(printf '%s\n' "$program" "$desktop_program" "$@" | sort)
[[ $installed == "$expected" ]] || fail $'the installation holds\n'"$installed"$'\ninstead of\n'"$expected"
while read -r file; do
  [[ $file == */bin/* ]] || continue
  shown=$("$root/stage$file" --version) || fail "$file --version failed"
  [[ $shown == "$(basename "$file") $version" ]] || fail "$file --version printed: $shown"
done <<<"$installed"
while read -r file; do
  [[ $file == */systemd/user/sparefold-widgets-watch@.service ]] || continue
  grep -q "^ExecStart=$(dirname "$program")/sparefold-widgets watch %i " "$root/stage$file" ||
    fail "the widgets' service does not start the installed widgets program"
done <<<"$installed"

helper=$root/stage$program
usage=$("$helper" --help)
[[ $usage == "usage: sparefold-notify "* ]] || fail "--help printed: $usage"

# The application's entry claims sparefold:// links, the terminal's entry none.
while read -r file; do
  case $file in
    */applications/app.sparefold.Sparefold.desktop)
      grep -qx 'MimeType=x-scheme-handler/sparefold;' "$root/stage$file" ||
        fail "the application's desktop entry handles no sparefold:// link" ;;
    */applications/sparefold.desktop)
      ! grep -q '^MimeType=' "$root/stage$file" || fail "the terminal's desktop entry claims links" ;;
  esac
done <<<"$installed"

"$notify_env" start "$root/desktop" "$dunstrc"
settings=$(set -a && . "$root/desktop/env" && XDG_STATE_HOME=$root/state "$helper" --status)
[[ $settings == "authorization=2 "* ]] || fail "--status with a notification server running printed: $settings"
exit $status
