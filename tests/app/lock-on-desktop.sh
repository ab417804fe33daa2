#!/usr/bin/env bash
# The real application on a private desktop with the app lock on (`sparefold lock on`): the window
# says none of the ledger's amounts anywhere in its accessibility tree, a wrong passcode is refused
# and still shows nothing, the right one (taken after the refusal's wait, with Enter) shows This
# Week's total as `sparefold` prints it given the passcode, and Log a Diff then writes; the lock turned
# on anew with another passcode locks the open window again, and `sparefold lock off` opens it without
# asking. Pictures of the lock page, light and dark, are kept as test output.
# Usage: lock-on-desktop.sh APP APP_ENTRY SPAREFOLD WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE OUTPUT_DIR
set -euo pipefail
[[ $# -eq 7 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 app_entry=$2 sparefold=$3 window_picture=$4 desktop_env=$5 fixture=$6 output=$7
here=$(dirname "$0")
. "$here/desktop-session.sh"

passcode=2468
mkdir -p "$output"
cp "$fixture" "$root/data/state.json"
sparefold_here log 12.50 --label "Skipped coffee" --category coffee >/dev/null
# Every amount `sparefold` shows of the ledger, and the Diff just logged.
mapfile -t ledger_texts < <(sparefold_here | grep -oE '\$[0-9][0-9,]*\.[0-9]{2}' | sort -u)
ledger_texts+=("Skipped coffee")
printf '%s\n%s\n' "$passcode" "$passcode" | sparefold_here lock on >/dev/null
start_desktop
start_app

# This week's total as `sparefold` prints it given the passcode.
terminal_total() { echo "$passcode" | sparefold_here | sed -nE 's/^[0-9-]+ – [0-9-]+: (.*) kept in .*$/\1/p'; }
shows_total() { drive week-total.py "Kept this week" "$1"; }
# The lock page is up and nothing of the ledger is said anywhere in the window.
shows_nothing() {
  drive keys.py none shown Passcode || fail "$1: the window asks for no passcode"
  drive tree-texts.py none "${ledger_texts[@]}" || fail "$1: the window shows the ledger"
}
refusal="That passcode didn't unlock Sparefold"

shows_nothing "locked"
adopt_registry
"$window_picture" "$output/lock.png" || fail "no picture of the lock page"

drive unlock.py 1357 button "$refusal" || fail "a wrong passcode was not refused"
shows_nothing "after a wrong passcode"
"$window_picture" "$output/lock-refused.png" || fail "no picture of the refusal"

# The right passcode, taken once the refusal's wait is over.
total=$(terminal_total)
[[ -n $total ]] || fail "sparefold printed no week total given the passcode"
drive unlock.py "$passcode" enter || fail "the passcode could not be given"
shows_total "$total" || fail "the right passcode did not show this week's total"
drive tree-texts.py all "${ledger_texts[@]}" || fail "the unlocked window does not show the ledger"
echo "unlocked, This Week's total: $total"

# Log a Diff writes from the window the passcode opened.
drive log-a-diff.py button 7.25 "Skipped lunch" || fail "the dialog took no Diff"
for _ in $(seq 200); do
  grep -q '"Skipped lunch"' "$root/data/state.json" && break
  sleep 0.1
done
grep -q '"Skipped lunch"' "$root/data/state.json" || fail "the Diff typed into the unlocked window was not written"
logged=$(terminal_total)
[[ $logged != "$total" ]] || fail "the Diff typed into the unlocked window did not change sparefold's total"
shows_total "$logged" || fail "the window did not show the Diff typed into it"
echo "after the dialog: $logged"
ledger_texts+=("$logged" "Skipped lunch")

# The lock turned on anew with another passcode locks the open window again; turned off, it opens.
echo "$passcode" | sparefold_here lock off >/dev/null
printf '8642\n8642\n' | sparefold_here lock on >/dev/null
shows_nothing "locked anew"
echo 8642 | sparefold_here lock off >/dev/null
shows_total "$logged" || fail "sparefold lock off did not show the ledger"

# The lock page in dark, as the desktop asks for it.
stop_app
printf '%s\n%s\n' "$passcode" "$passcode" | sparefold_here lock on >/dev/null
ADW_DEBUG_COLOR_SCHEME=prefer-dark start_app
shows_nothing "dark"
"$window_picture" "$output/lock-dark.png" || fail "no dark picture of the lock page"
drive unlock.py 1357 enter "$refusal" || fail "a wrong passcode was not refused in dark"
"$window_picture" "$output/lock-refused-dark.png" || fail "no dark picture of the refusal"
echo "pictures: $output/{lock,lock-refused,lock-dark,lock-refused-dark}.png"
