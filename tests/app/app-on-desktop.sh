#!/usr/bin/env bash
# The real application on a private desktop (X server, session bus, accessibility bus): This Week's
# total found through the accessibility tree as a screen reader finds it, the same as `sparefold`
# shows, and again after `sparefold log` changed the ledger; a second start with a link handed to the
# first instance (one process); a Diff typed into the dialog the log link opens (through `gio open`,
# as the desktop opens it), its category chosen by its tile's name, and saved with Enter, found in the
# ledger, in `sparefold`'s total and in the widgets' snapshot, and one refused under its field; one
# saved at the time its When picker held; the dialog opened by Ctrl+N and closed by Escape; and
# pictures of the window, the dialog and the picker, light and dark, kept as test output.
# Usage: app-on-desktop.sh APP APP_ENTRY SPAREFOLD WIDGETS WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE OUTPUT_DIR
set -euo pipefail
[[ $# -eq 8 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 app_entry=$2 sparefold=$3 widgets=$4 window_picture=$5 desktop_env=$6 fixture=$7 output=$8
here=$(dirname "$0")
. "$here/desktop-session.sh"

mkdir -p "$output"
cp "$fixture" "$root/data/state.json"
sparefold_here log 12.50 --label "Skipped coffee" --category coffee >/dev/null
start_desktop
start_app

# This week's total as `sparefold` prints it: "2026-11-16 – 2026-11-22: $24.50 kept in 5 Diffs".
terminal_total() { sparefold_here | sed -nE 's/^[0-9-]+ – [0-9-]+: (.*) kept in .*$/\1/p'; }
shows_total() { drive week-total.py "Kept this week" "$1"; }
total=$(terminal_total)
[[ -n $total ]] || fail "sparefold printed no week total"
shows_total "$total" || fail "the window does not show this week's total"
echo "This Week's total: $total"
adopt_registry

# A second start hands its link to the first and ends; the first stays the only instance.
timeout 15 "$app" sparefold://week </dev/null >"$root/second.log" 2>&1 || fail "the second start failed"
[[ $(owner_pid app.sparefold.Sparefold --session) == "$app_pid" ]] || fail "the second start replaced the first instance"
kill -0 "$app_pid" || fail "the first instance ended"

# A change made by the terminal program appears in the open window.
sparefold_here log 3 --label Croissant --category coffee >/dev/null
changed=$(terminal_total)
[[ $changed != "$total" ]] || fail "sparefold log did not change the total"
shows_total "$changed" || fail "the window did not follow the change"
echo "after sparefold log: $changed"

# A Diff logged by typing into the dialog the link opens: in the ledger, in the terminal's total, in
# the widgets' snapshot and in the window.
timeout 15 gio open sparefold://log </dev/null >"$root/log-link.log" 2>&1 || fail "gio did not open the log link"
drive log-a-diff.py --category Dining enter 7.25 "Skipped lunch" || fail "the dialog took no Diff"
for _ in $(seq 200); do
  grep -q '"Skipped lunch"' "$root/data/state.json" && break
  sleep 0.1
done
# The one Diff labelled "Skipped lunch" in a JSON document's list at PATH (dot-separated keys) is 7.25 skipped.
holds_lunch() {
  python3 -c '
import json, sys
node = json.load(sys.stdin)
for key in sys.argv[1].split("."):
    node = node[key]
diffs = [d for d in node if d.get("label") == "Skipped lunch"]
sys.exit(0 if len(diffs) == 1 and diffs[0]["diffCents"]["cents"] == 725 and diffs[0]["kind"] == "skipped"
         and diffs[0].get("categoryKey") == "dining" else 1)
' "$1"
}
holds_lunch decisions <"$root/data/state.json" || fail "state.json does not hold the Diff typed into the dialog"
"$widgets" --data-dir "$root/data" --preferences "$root/preferences.json" snapshot ThisWeekWidget |
  holds_lunch snapshot.recentDiffs || fail "the widgets' snapshot does not show the Diff typed into the dialog"
logged=$(terminal_total)
[[ $logged != "$changed" ]] || fail "the Diff typed into the dialog did not change sparefold's total"
shows_total "$logged" || fail "the window did not show the Diff typed into the dialog"
echo "after the dialog: $logged"

"$window_picture" "$output/this-week.png" || fail "no picture of the window"

# The header bar's button opens the dialog again; an amount the ledger refuses shows its reason under
# its field and writes nothing.
before=$(sha256sum <"$root/data/state.json")
drive log-a-diff.py button 0 "Nothing kept" "must be more than zero" ||
  fail "the dialog did not show why it refused the amount"
[[ $(sha256sum <"$root/data/state.json") == "$before" ]] || fail "a refused Diff changed state.json"
"$window_picture" "$output/log-a-diff-refused.png" || fail "no picture of the dialog"

# A time picked from the When field's calendar and clock, in the dialog still open: it opens at now on
# the user's clock, and the Diff is saved at that minute.
drive log-a-diff.py --open-picker open || fail "the When picker did not open"
"$window_picture" "$output/log-a-diff-when.png" || fail "no picture of the When picker"
drive log-a-diff.py --use-pick open 4 "Picked lunch" || fail "the picked time was not taken"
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
logged=$(terminal_total)

# Ctrl+N opens the dialog from the window; Escape closes it, writing nothing.
before=$(sha256sum <"$root/data/state.json")
# Without a window manager nothing gives the focus back to the window: the week link raises it.
timeout 15 gio open sparefold://week </dev/null >>"$root/log-link.log" 2>&1 || fail "gio did not open the week link"
drive keys.py Control+n shown "Would have cost" || fail "Ctrl+N did not open the dialog"
drive keys.py Escape gone "Would have cost" || fail "Escape did not close the dialog opened by Ctrl+N"
[[ $(sha256sum <"$root/data/state.json") == "$before" ]] || fail "a dialog closed by Escape changed state.json"

# The same pages in dark, as the desktop asks for it.
stop_app
ADW_DEBUG_COLOR_SCHEME=prefer-dark start_app
shows_total "$logged" || fail "the dark window does not show this week's total"
"$window_picture" "$output/this-week-dark.png" || fail "no dark picture of the window"
timeout 15 gio open sparefold://log </dev/null >>"$root/log-link.log" 2>&1 || fail "gio did not open the log link"
drive keys.py none shown "Would have cost" || fail "the log link did not open the dark dialog"
"$window_picture" "$output/log-a-diff-dark.png" || fail "no dark picture of the dialog"
echo "pictures: $output/{this-week,log-a-diff-refused,log-a-diff-when,this-week-dark,log-a-diff-dark}.png"
