#!/usr/bin/env bash
# The real application on a private desktop (X server, session bus, accessibility bus): This Week's
# total found through the accessibility tree as a screen reader finds it, the same as `sparefold`
# shows, and again after `sparefold log` changed the ledger; a second start with a link handed to the
# first instance (one process); a Diff typed into the dialog the log link opens, its category chosen by
# its tile's name, and saved with Enter, found in the ledger and in `sparefold`'s total, and one refused
# under its field; one saved at the time its When picker held; and pictures of the window, the dialog
# and the picker kept as test output.
# Usage: app-on-desktop.sh APP SPAREFOLD WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE OUTPUT_DIR
set -euo pipefail
[[ $# -eq 6 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 sparefold=$2 window_picture=$3 desktop_env=$4 fixture=$5 output=$6
here=$(dirname "$0")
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
fail() { echo "app-on-desktop.sh: $1" >&2; cat "$root"/*.log >&2 2>/dev/null || true; exit 1; }

mkdir -p "$root/data" "$root/runtime" "$output"
chmod 700 "$root/runtime"
cp "$fixture" "$root/data/state.json"
"$sparefold" --data-dir "$root/data" --preferences "$root/preferences.json" log 12.50 --label "Skipped coffee" \
  --category coffee >/dev/null
"$desktop_env" start "$root/desktop" "" none
set -a && . "$root/desktop/env" && set +a
# The accessibility bus lives in the runtime folder, so it is ours alone.
export XDG_RUNTIME_DIR=$root/runtime NO_AT_BRIDGE=0 GTK_A11Y=atspi TZ=Europe/Berlin
/usr/libexec/at-spi-bus-launcher --launch-immediately </dev/null >"$root/a11y.log" 2>&1 &
pids+=($!)
gdbus wait --session --timeout 15 org.a11y.Bus || fail "no accessibility bus"

owner_pid() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" | sed -E 's/^\(uint32 ([0-9]+),\)$/\1/'
}

"$app" --data-dir "$root/data" --preferences "$root/preferences.json" </dev/null >"$root/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
gdbus wait --session --timeout 15 app.sparefold.Sparefold || fail "the application did not take its name"
[[ $(owner_pid app.sparefold.Sparefold) == "$app_pid" ]] || fail "another process owns app.sparefold.Sparefold"

# This week's total as `sparefold` prints it: "2026-11-16 – 2026-11-22: $24.50 kept in 5 Diffs".
terminal_total() {
  "$sparefold" --data-dir "$root/data" --preferences "$root/preferences.json" |
    sed -nE 's/^[0-9-]+ – [0-9-]+: (.*) kept in .*$/\1/p'
}
# pyatspi is Debian's, for Debian's Python.
shows_total() { /usr/bin/python3 "$here/week-total.py" sparefold-app "Kept this week" "$1"; }
total=$(terminal_total)
[[ -n $total ]] || fail "sparefold printed no week total"
shows_total "$total" || fail "the window does not show this week's total"
echo "This Week's total: $total"
# The registry the accessibility bus started for the application, so that it is ended by its id too.
a11y_address=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress |
  sed -E "s/^\('(.*)',\)$/\1/")
pids+=("$(gdbus call --address "$a11y_address" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.a11y.atspi.Registry | sed -E 's/^\(uint32 ([0-9]+),\)$/\1/')")

# A second start hands its link to the first and ends; the first stays the only instance.
timeout 15 "$app" sparefold://week </dev/null >"$root/second.log" 2>&1 || fail "the second start failed"
[[ $(owner_pid app.sparefold.Sparefold) == "$app_pid" ]] || fail "the second start replaced the first instance"
kill -0 "$app_pid" || fail "the first instance ended"

# A change made by the terminal program appears in the open window.
"$sparefold" --data-dir "$root/data" --preferences "$root/preferences.json" log 3 --label Croissant \
  --category coffee >/dev/null
changed=$(terminal_total)
[[ $changed != "$total" ]] || fail "sparefold log did not change the total"
shows_total "$changed" || fail "the window did not follow the change"
echo "after sparefold log: $changed"

# A Diff logged by typing into the dialog the link opens: in the ledger, in the terminal's total and
# in the window.
timeout 15 "$app" sparefold://log </dev/null >"$root/log-link.log" 2>&1 || fail "the log link did not open"
/usr/bin/python3 "$here/log-a-diff.py" --category Dining sparefold-app enter 7.25 "Skipped lunch" ||
  fail "the dialog took no Diff"
for _ in $(seq 200); do
  grep -q '"Skipped lunch"' "$root/data/state.json" && break
  sleep 0.1
done
python3 -c '
import json, sys
diffs = [d for d in json.load(open(sys.argv[1]))["decisions"] if d.get("label") == "Skipped lunch"]
sys.exit(0 if len(diffs) == 1 and diffs[0]["diffCents"]["cents"] == 725 and diffs[0]["kind"] == "skipped"
         and diffs[0].get("categoryKey") == "dining" else 1)
' "$root/data/state.json" || fail "state.json does not hold the Diff typed into the dialog"
logged=$(terminal_total)
[[ $logged != "$changed" ]] || fail "the Diff typed into the dialog did not change sparefold's total"
shows_total "$logged" || fail "the window did not show the Diff typed into the dialog"
echo "after the dialog: $logged"

"$window_picture" "$output/this-week.png" || fail "no picture of the window"
echo "picture: $output/this-week.png"

# The header bar's button opens the dialog again; an amount the ledger refuses shows its reason under
# its field and writes nothing.
before=$(sha256sum <"$root/data/state.json")
/usr/bin/python3 "$here/log-a-diff.py" sparefold-app button 0 "Nothing kept" "must be more than zero" ||
  fail "the dialog did not show why it refused the amount"
[[ $(sha256sum <"$root/data/state.json") == "$before" ]] || fail "a refused Diff changed state.json"
"$window_picture" "$output/log-a-diff-refused.png" || fail "no picture of the dialog"
echo "picture: $output/log-a-diff-refused.png"

# A time picked from the When field's calendar and clock, in the dialog still open: it opens at now on
# the user's clock, and the Diff is saved at that minute.
/usr/bin/python3 "$here/log-a-diff.py" --open-picker sparefold-app open || fail "the When picker did not open"
"$window_picture" "$output/log-a-diff-when.png" || fail "no picture of the When picker"
echo "picture: $output/log-a-diff-when.png"
/usr/bin/python3 "$here/log-a-diff.py" --use-pick sparefold-app open 4 "Picked lunch" || fail "the picked time was not taken"
for _ in $(seq 200); do
  grep -q '"Picked lunch"' "$root/data/state.json" && break
  sleep 0.1
done
python3 -c '
import json, sys, time
diffs = [d for d in json.load(open(sys.argv[1]))["decisions"] if d.get("label") == "Picked lunch"]
# Seconds since 2001-01-01T00:00Z: a whole minute, picked within the last few.
since_2001 = time.time() - 978307200
sys.exit(0 if len(diffs) == 1 and diffs[0]["occurredAt"] % 60 == 0 and 0 <= since_2001 - diffs[0]["occurredAt"] < 300
         else 1)
' "$root/data/state.json" || fail "state.json does not hold the Diff at the minute picked"
