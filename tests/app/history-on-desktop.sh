#!/usr/bin/env bash
# The real application's History on a private desktop, read through the accessibility tree: the weeks
# and their Diffs in the order and with the totals `sparefold history` prints them, a Diff deleted from
# its row (marked deleted in the ledger and gone from `sparefold history`) and brought back by the
# Undo beside the notice (the ledger as it was), the year in review opened from the page; pictures of
# History and of the year in review, light and dark, kept as test output.
# Usage: history-on-desktop.sh APP APP_ENTRY SPAREFOLD WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE OUTPUT_DIR
set -euo pipefail
[[ $# -eq 7 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 app_entry=$2 sparefold=$3 window_picture=$4 desktop_env=$5 fixture=$6 output=$7
here=$(dirname "$0")
. "$here/desktop-session.sh"

mkdir -p "$output"
cp "$fixture" "$root/data/state.json"
coffee=$(sparefold_here --json log 12.50 --label "Skipped coffee" --category coffee |
  python3 -c 'import json, sys; print(json.load(sys.stdin)["id"])')
start_desktop
start_app
at() { drive place.py "$@"; }
picture() { "$window_picture" "$output/$1.png" || fail "no picture $1.png"; }

# Every row as the page names it, from what `sparefold history` reports: each week (its days, its
# Diffs counted, the money kept), then its Diffs, newest first.
history_rows() {
  sparefold_here --json history --weeks 100000 | python3 -c '
import json, sys
def dollars(cents):
    return "${:,.2f}".format(cents / 100)
for week in json.load(sys.stdin)["weeks"]:
    total = week["week"]
    count = total["decisionCount"]
    diffs = "1 Diff" if count == 1 else "{} Diffs".format(count)
    print("{} – {}, {}, {} kept".format(total["firstDay"], total["lastDay"], diffs, dollars(total["diffCents"]["cents"])))
    for diff in week["decisions"]:
        # The window names a category as its tile does: its key with a capital first letter.
        category = diff.get("categoryKey")
        where = diff["dayKey"] + (" · " + category[:1].upper() + category[1:] if category else "")
        print("{}, {}, {}".format(diff.get("label", diff["kind"]), dollars(diff["diffCents"]["cents"]), where))
'
}
shows_history() {
  local rows
  mapfile -t rows < <(history_rows)
  [[ ${#rows[@]} -gt 0 ]] || fail "sparefold history printed no weeks"
  drive history-rows.py "${rows[@]}"
}
drive tab.py History || fail "no History in the switcher"
adopt_registry
at place History || fail "the switcher did not open History"
shows_history || fail "History does not list the weeks as sparefold history prints them"
at shown "History: $(sparefold_here history | tail -n 1)" || fail "History does not show the recap"
picture history

# Deleting a Diff from its row marks it deleted in the ledger, and sparefold history lists it no more;
# the notice says what was deleted (and offers Undo, as the page does).
before=$(sha256sum <"$root/data/state.json")
drive press.py "Delete Skipped coffee, \$12.50" || fail "the Diff's row has no delete button"
deleted() {
  python3 -c '
import json, sys
diffs = [d for d in json.load(open(sys.argv[1]))["decisions"] if d["id"] == sys.argv[2]]
sys.exit(0 if len(diffs) == 1 and "deletedAt" in diffs[0] else 1)
' "$root/data/state.json" "$coffee"
}
for _ in $(seq 200); do deleted && break; sleep 0.1; done
deleted || fail "state.json does not hold the Diff as deleted"
at shown "Deleted Skipped coffee" || fail "the window did not say what it deleted"
sparefold_here --json history --weeks 100000 | grep -q "$coffee" && fail "sparefold history still lists the deleted Diff"
shows_history || fail "History does not follow the deletion as sparefold history does"
echo "deleted $coffee"

# Undo on the page puts the ledger back as it was, and the Diff back in its week.
drive press.py "Undo the last change from History" || fail "History has no Undo"
for _ in $(seq 200); do [[ $(sha256sum <"$root/data/state.json") == "$before" ]] && break; sleep 0.1; done
[[ $(sha256sum <"$root/data/state.json") == "$before" ]] || fail "Undo did not put state.json back"
shows_history || fail "History does not show the Diff Undo brought back"
echo "undone"

# The year in review, a button away.
year=$(sparefold_here year 2026 | head -n 1)
echo "sparefold year: $year"
drive press.py "2026 in review" || fail "History has no button for the year in review"
at shown "Kept in 2026" || fail "the year in review did not open"
picture year-in-review
drive keys.py Escape gone "Kept in 2026" || fail "Escape did not close the year in review"

# The same pages in dark, as the desktop asks for it.
stop_app
ADW_DEBUG_COLOR_SCHEME=prefer-dark start_app
drive tab.py History || fail "no History in the dark switcher"
shows_history || fail "the dark History does not list the weeks"
picture history-dark
drive press.py "2026 in review" || fail "the dark History has no button for the year in review"
at shown "Kept in 2026" || fail "the dark year in review did not open"
picture year-in-review-dark
echo "pictures: $output/{history,year-in-review}{,-dark}.png"
