#!/usr/bin/env bash
# A private desktop for the notification tests: an X server (Xvfb), a session bus and dunst.
#   notify-env.sh start STATE_DIR [DUNSTRC [SERVER [START_TIMEOUT_MS]]]
#     writes STATE_DIR/env (DISPLAY=…, DBUS_SESSION_BUS_ADDRESS=…)
#     SERVER: "running" (the default) starts dunst; "activatable" leaves it to the bus to start dunst
#     on demand; "none" gives a bus that can start no notification server at all.
#     START_TIMEOUT_MS: how long the bus waits for a server it starts on demand (give it the
#     helper's own wait for such a start); dbus-daemon's default when absent.
#   notify-env.sh restart-server STATE_DIR [DUNSTRC]  ends dunst and starts a new one on the same bus
#   notify-env.sh stop  STATE_DIR            ends exactly the processes that start recorded, newest first
# Each daemon gets </dev/null and its own log: an inherited output would keep callers that read
# this script's output waiting forever. Readiness is awaited as an event (a line on a pipe, a bus
# name appearing); only the end of a process that is not our child, and a bus name going, are
# polled, every 10 ms.
set -euo pipefail
command=${1:?start|stop}
state=${2:?state folder}

wait_for() {
  local tries=$(($1 * 100)); shift
  for ((i = 0; i < tries; i++)); do "$@" && return 0; sleep 0.01; done
  return 1
}
# A process that has ended but is not yet reaped (a zombie) counts as gone.
alive() {
  local key value
  while read -r key value; do
    [[ $key == State: ]] && { [[ $value != Z* ]]; return; }
  done 2>/dev/null <"/proc/$1/status"
  return 1
}
all_gone() {
  local pid
  for pid; do ! alive "$pid" || return 1; done
}
# The first line a daemon writes on the pipe $1, within $2 seconds; nothing when it ends first.
first_line() {
  local line=""
  read -r -t "$2" line <"$1" || true
  rm -f "$1"
  echo "$line"
}
server_running() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications 2>/dev/null | grep -q true
}
fail() { echo "notify-env.sh: $1" >&2; cat "$state/$2.log" >&2 2>/dev/null || true; exit 1; }
# Ends the recorded daemons named in the arguments together: asked to end, then killed after 2 s.
end_processes() {
  local daemon pid_file pid pids=()
  for daemon; do
    pid_file="$state/$daemon.pid"
    [[ -s $pid_file ]] || continue
    pid=$(<"$pid_file")
    kill "$pid" 2>/dev/null && pids+=("$pid")
    rm -f "$pid_file"
  done
  ((${#pids[@]})) || return 0
  wait_for 2 all_gone "${pids[@]}" && return 0
  for pid in "${pids[@]}"; do
    if alive "$pid"; then kill -9 "$pid" 2>/dev/null || true; fi
  done
}
start_server() {
  dunst ${1:+-config "$1"} </dev/null >>"$state/dunst.log" 2>&1 &
  echo $! >"$state/dunst.pid"
  gdbus wait --session --timeout 15 org.freedesktop.Notifications ||
    fail "dunst did not take org.freedesktop.Notifications" dunst
}
server_gone() { ! server_running; }
# A bus of our own whose only activatable services are those in $state/services; $1, when given,
# is how long it waits for one of them to start.
write_bus_config() {
  local start_limit=""
  [[ -n ${1:-} ]] && start_limit="<limit name=\"service_start_timeout\">$1</limit>"
  mkdir -p "$state/services"
  cat >"$state/session.conf" <<CONFIG
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <servicedir>$state/services</servicedir>
  $start_limit
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIG
}
# dunst started by the bus is not our child: find it by the bus's word, so that stop can end it.
record_activated_server() {
  local reply
  reply=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.Notifications 2>/dev/null) || return 0
  [[ $reply =~ uint32\ ([0-9]+) ]] && echo "${BASH_REMATCH[1]}" >"$state/dunst.pid"
}

case $command in
start)
  mkdir -p "$state"
  rm -f "$state/display" "$state/bus-address"
  mkfifo "$state/display" "$state/bus-address"
  # Xvfb picks a free display itself and writes its number on fd 3 once it accepts clients.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$state/display" </dev/null >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  display=$(first_line "$state/display" 15)
  [[ -n $display ]] || fail "Xvfb did not start" xvfb
  export DISPLAY=":$display"

  # --nofork keeps $! the daemon's own id; it writes its address on fd 4 once it listens.
  write_bus_config "${5:-}"
  server=${4:-running}
  if [[ $server == activatable ]]; then
    printf '[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=%s%s\n' "$(command -v dunst)" \
      "${3:+ -config $3}" >"$state/services/org.freedesktop.Notifications.service"
  fi
  dbus-daemon --config-file="$state/session.conf" --nofork --nopidfile --print-address=4 4>"$state/bus-address" \
    </dev/null >"$state/dbus.log" 2>&1 &
  echo $! >"$state/dbus.pid"
  address=$(first_line "$state/bus-address" 10)
  [[ -n $address ]] || fail "dbus-daemon did not start" dbus
  export DBUS_SESSION_BUS_ADDRESS="$address"

  [[ $server == running ]] && start_server "${3:-}"
  printf 'DISPLAY=%s\nDBUS_SESSION_BUS_ADDRESS=%s\n' "$DISPLAY" "$DBUS_SESSION_BUS_ADDRESS" >"$state/env"
  ;;
restart-server)
  set -a
  . "$state/env"
  set +a
  end_processes dunst
  wait_for 5 server_gone || fail "the old dunst kept its name" dunst
  start_server "${3:-}"
  ;;
stop)
  if [[ -s $state/env ]]; then
    set -a
    . "$state/env"
    set +a
    [[ -s $state/dunst.pid ]] || record_activated_server
  fi
  # The server first, so that it ends as a client normally does, not on losing its bus and display.
  end_processes dunst
  end_processes dbus xvfb
  ;;
*)
  echo "usage: notify-env.sh start|restart-server|stop STATE_DIR [DUNSTRC]" >&2
  exit 2
  ;;
esac
