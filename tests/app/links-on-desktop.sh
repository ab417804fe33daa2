#!/usr/bin/env bash
# The real application on a private desktop, opened at each of its places by links as the desktop opens
# them (`gio open`), each place found through the accessibility tree: Goals with each goal's progress,
# This Week, the feedback page (which counts as the ask, as `sparefold open` counts it), a plan's
# check-in's answer in view on Check-ins, a plan that does not exist with its notice, and the Log a Diff dialog of the
# widget's hand-over. Then Undo beside the newest Diffs takes back a Diff `sparefold log` wrote, and
# refuses, writing nothing, once another program replaced the ledger. Pictures of each page, light
# and dark, are kept as test output.
# Usage: links-on-desktop.sh APP APP_ENTRY SPAREFOLD WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE OUTPUT_DIR
set -euo pipefail
[[ $# -eq 7 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 app_entry=$2 sparefold=$3 window_picture=$4 desktop_env=$5 fixture=$6 output=$7
here=$(dirname "$0")
. "$here/desktop-session.sh"

mkdir -p "$output"
cp "$fixture" "$root/data/state.json"
plan=$(sparefold_here --json plan add Headphones 80 | python3 -c 'import json, sys; print(json.load(sys.stdin)["id"])')
start_desktop
start_app
open_link() { timeout 15 gio open "$1" </dev/null >>"$root/links.log" 2>&1 || fail "gio did not open $1"; }
at() { drive place.py "$@"; }
picture() { "$window_picture" "$output/$1.png" || fail "no picture $1.png"; }
at place "This Week" || fail "the window did not open on This Week"
adopt_registry

# Goals: each goal being saved for, named with what it holds, its target and its percentage, as
# `sparefold goals` has them.
goal_rows() {
  sparefold_here --json goals | python3 -c '
import json, subprocess, sys
for goal in json.load(sys.stdin)["goals"]:
    if goal["status"] == "active":
        print(goal["name"], goal["allocatedCents"]["cents"], goal["targetCents"]["cents"], goal["percentComplete"], sep="\t")
'
}
dollars() { printf '$%s' "$(python3 -c 'import sys; print(f"{int(sys.argv[1]) / 100:,.2f}")' "$1")"; }
open_link sparefold://goals
at place Goals || fail "the goals link did not open Goals"
while IFS=$'\t' read -r name kept target percent; do
  row="$name, $(dollars "$kept") of $(dollars "$target"), $percent%"
  at shown "$row" || fail "Goals does not show \"$row\""
  echo "Goals: $row"
done < <(goal_rows)
picture goals

open_link sparefold://week
at place "This Week" || fail "the week link did not open This Week"

# The feedback link opens its page and counts as the ask answered, as `sparefold open` counts it.
asks() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("askCount", 0))' "$root/data/feedback.json"; }
open_link sparefold://feedback
at shown "Thank you for using Sparefold" || fail "the feedback link did not open its page"
[[ $(asks) == 1 ]] || fail "the feedback page did not count as the ask (askCount $(asks))"
picture feedback
drive keys.py Escape gone "Thank you for using Sparefold" || fail "Escape did not close the feedback page"
sparefold_here open sparefold://feedback >/dev/null
[[ $(asks) == 2 ]] || fail "sparefold open counts the ask another way (askCount $(asks))"

# A plan's check-in link shows This Week with that check-in focused; a plan the ledger does not hold,
# This Week with a notice.
check_in() { echo "sparefold://route/check-in?plan=$1&source=check_in&button=check_in"; }
open_link "$(check_in "$plan")"
at shown "Headphones, \$80.00" || fail "the check-in link did not open Check-ins at the plan's answer"
drive steps.py focused "Skipped it" || fail "the check-in link did not bring the plan's answer into view"
picture check-in
open_link "$(check_in gone)"
at shown "That plan is no longer in your ledger" || fail "a plan not in the ledger showed no notice"
at place "This Week" || fail "a plan not in the ledger did not open This Week"

# The widget's hand-over opens the Log a Diff dialog.
open_link "sparefold://route/add-decision?source=log_a_diff&button=log_diff"
drive keys.py none shown "Would have cost" || fail "the add-decision link did not open Log a Diff"
drive keys.py Escape gone "Would have cost" || fail "Escape did not close Log a Diff"

# Undo beside the newest Diffs takes back the Diff sparefold logged: state.json as it was, and the
# total as sparefold prints it.
terminal_total() { sparefold_here | sed -nE 's/^[0-9-]+ – [0-9-]+: (.*) kept in .*$/\1/p'; }
shows_total() { drive week-total.py "Kept this week" "$1"; }
before=$(sha256sum <"$root/data/state.json")
total=$(terminal_total)
sparefold_here log 4 --label Bagel >/dev/null
shows_total "$(terminal_total)" || fail "the window did not show the Diff sparefold logged"
open_link sparefold://week
drive press.py "Undo the last change" || fail "no Undo beside the newest Diffs"
for _ in $(seq 200); do [[ $(sha256sum <"$root/data/state.json") == "$before" ]] && break; sleep 0.1; done
[[ $(sha256sum <"$root/data/state.json") == "$before" ]] || fail "Undo did not put state.json back"
[[ $(terminal_total) == "$total" ]] || fail "after Undo sparefold prints $(terminal_total), not $total"
shows_total "$total" || fail "the window did not show the ledger undone"
at shown "Undid the last change" || fail "Undo said nothing"
echo "Undo: back to $total"

# Another program replaces the ledger after sparefold's change: Undo refuses and writes nothing.
sparefold_here log 5 --label Muffin >/dev/null
printf '\n' >>"$root/data/state.json"
replaced=$(sha256sum <"$root/data/state.json")
drive press.py "Undo the last change" || fail "no Undo beside the newest Diffs"
at shown "The ledger was replaced since sparefold's last change, which is no longer undone; nothing was written" ||
  fail "Undo did not say why it refused"
[[ $(sha256sum <"$root/data/state.json") == "$replaced" ]] || fail "a refused Undo changed state.json"
picture this-week-undo-refused

# The same pages in dark, as the desktop asks for it.
stop_app
ADW_DEBUG_COLOR_SCHEME=prefer-dark start_app
at place "This Week" || fail "the dark window did not open"
open_link sparefold://goals
at place Goals || fail "the goals link did not open the dark Goals"
picture goals-dark
open_link sparefold://feedback
at shown "Thank you for using Sparefold" || fail "the feedback link did not open the dark page"
picture feedback-dark
drive keys.py Escape gone "Thank you for using Sparefold" || fail "Escape did not close the dark feedback page"
open_link "$(check_in "$plan")"
drive steps.py focused "Skipped it" || fail "the check-in link did not focus the dark check-in's answer"
picture check-in-dark
echo "pictures: $output/{goals,feedback,check-in}{,-dark}.png, $output/this-week-undo-refused.png"
