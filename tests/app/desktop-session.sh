# The private desktop the application's tests run it on, sourced by each of them: an X server and a
# session bus (notify-env.sh), an accessibility bus in a runtime folder of our own, the desktop's
# link handling pointed at the application's entry, and every process started here ended by its id.
# The sourcing script sets `desktop_env` (notify-env.sh) and `app` (sparefold-app) first.
root=$(mktemp -d)
pids=()
# Ends the processes this script started by their ids, newest first, then the desktop.
finish() {
  local index
  for ((index = ${#pids[@]} - 1; index >= 0; index--)); do kill "${pids[index]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
    kill -9 "$pid" 2>/dev/null || true
  done
  "$desktop_env" stop "$root/desktop"
  rm -rf "$root"
}
trap finish EXIT
fail() { echo "$(basename "$0"): $1" >&2; cat "$root"/*.log >&2 2>/dev/null || true; exit 1; }
mkdir -p "$root/data" "$root/runtime"
chmod 700 "$root/runtime"

owner_pid() {
  gdbus call "${@:2}" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" | sed -E 's/^\(uint32 ([0-9]+),\)$/\1/'
}

# The desktop, its accessibility bus, and "sparefold://" links handed to the application's entry as
# the package installs it (the running instance takes them over D-Bus).
start_desktop() {
  "$desktop_env" start "$root/desktop" "" none
  set -a && . "$root/desktop/env" && set +a
  export XDG_RUNTIME_DIR=$root/runtime NO_AT_BRIDGE=0 GTK_A11Y=atspi TZ=Europe/Berlin
  export XDG_DATA_HOME=$root/share XDG_CONFIG_HOME=$root/config
  mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
  sed "s|^Exec=[^ ]*|Exec=$app|" "$app_entry" >"$XDG_DATA_HOME/applications/app.sparefold.Sparefold.desktop"
  printf '[Default Applications]\nx-scheme-handler/sparefold=app.sparefold.Sparefold.desktop\n' \
    >"$XDG_CONFIG_HOME/mimeapps.list"
  /usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >"$root/a11y.log" 2>&1 &
  pids+=($!)
  gdbus wait --session --timeout 15 org.a11y.Bus || fail "no accessibility bus"
}

# Starts the application on the ledger in $root/data with the arguments given, and waits for it to
# own its name; its id is in app_pid.
start_app() {
  "$app" --data-dir "$root/data" --preferences "$root/preferences.json" "$@" </dev/null >>"$root/app.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
  gdbus wait --session --timeout 15 app.sparefold.Sparefold || fail "the application did not take its name"
  [[ $(owner_pid app.sparefold.Sparefold --session) == "$app_pid" ]] || fail "another process owns app.sparefold.Sparefold"
}

# The registry the accessibility bus started for the application, so that it is ended by its id too.
adopt_registry() {
  local address
  address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress |
    sed -E "s/^\('(.*)',\)$/\1/")
  pids+=("$(owner_pid org.a11y.atspi.Registry --address "$address")")
}

# Ends the application by its id and waits until it has gone, with its name.
stop_app() {
  kill "$app_pid"
  for _ in $(seq 500); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.01; done
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner app.sparefold.Sparefold | grep -q false || fail "the application did not end"
}

# A ledger command on the same folder, as the user types it.
sparefold_here() { "$sparefold" --data-dir "$root/data" --preferences "$root/preferences.json" "$@"; }
# pyatspi is Debian's, for Debian's Python.
drive() { /usr/bin/python3 "$here/$1" sparefold-app "${@:2}"; }
