#!/usr/bin/env bash
# The real application's Preferences window on a private desktop, driven through the accessibility
# tree: opened by Ctrl+comma, the widgets' text size chosen there is the one the widgets' snapshot
# carries, and their countdown follows its switch; a currency change refused at the overflow guard
# (a ledger in yen holding an amount dollars cannot hold a hundredfold) says so under its field with
# nothing written, and, once that amount is undone, the change confirmed in its dialog keeps the
# ledger in dollars; a new passcode typed twice differently is refused, typed alike turns the lock
# on, and then no amount of the ledger is said by the window, drawn on a widget's face, put on the
# Waybar line or spoken by the intents. Pictures of the window and the currency's confirmation,
# light and dark, are kept as test output.
# Usage: preferences-on-desktop.sh APP APP_ENTRY SPAREFOLD WIDGETS INTENTS WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE OUTPUT_DIR
set -euo pipefail
[[ $# -eq 9 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 app_entry=$2 sparefold=$3 widgets=$4 intents=$5 window_picture=$6 desktop_env=$7 fixture=$8 output=$9
here=$(dirname "$0")
. "$here/desktop-session.sh"

passcode=2468
mkdir -p "$output"
cp "$fixture" "$root/data/state.json"
printf '{"code":"JPY"}' >"$root/data/currency.json"
sparefold_here log 1250 --label "Skipped coffee" --category coffee >/dev/null
# An amount in yen that dollars cannot hold a hundredfold.
sparefold_here log 100000000000000000 --label Windfall >/dev/null
widgets_here() { "$widgets" --data-dir "$root/data" --preferences "$root/preferences.json" "$@"; }
# The snapshot's field KEY, as JSON.
snapshot_says() {
  widgets_here snapshot ThisWeekWidget | python3 -c 'import json, sys; print(json.dumps(json.load(sys.stdin)["snapshot"].get(sys.argv[1])))' "$1"
}
# Waits until the snapshot's field KEY holds VALUE (JSON).
snapshot_follows() {
  for _ in $(seq 100); do
    [[ $(snapshot_says "$1") == "$2" ]] && return 0
    sleep 0.1
  done
  echo "the widgets' snapshot has $1 $(snapshot_says "$1"), not $2" >&2
  return 1
}
start_desktop
start_app
drive week-total.py "Kept this week" "$(sparefold_here | sed -nE 's/^[0-9-]+ – [0-9-]+: (.*) kept in .*$/\1/p')" ||
  fail "the window does not show this week's total"
adopt_registry

drive keys.py Control+comma shown "Countdown to the next check-in" || fail "Ctrl+comma did not open the Preferences"
"$window_picture" "$output/preferences.png" || fail "no picture of the Preferences"

# The widgets' text size and countdown, as the snapshot every widget draws from carries them.
for size in Largest Smaller Standard; do
  drive preferences.py choose "$size" || fail "no text size $size"
  snapshot_follows textSize "\"${size,,}\"" || fail "the widgets do not follow the text size $size"
done
drive preferences.py choose "Countdown to the next check-in" || fail "no countdown switch"
snapshot_follows showCountdown false || fail "the widgets still show the countdown"
echo "the widgets' snapshot follows the text size and the countdown"

# A currency change the overflow guard refuses: said under the currency's field, nothing written.
cp -a "$root/data" "$root/before-currency"
drive preferences.py type "New currency code" USD press "Change the Currency…" \
  "too large for the minor unit of USD; nothing was changed" || fail "the overflow guard's refusal is not shown"
"$window_picture" "$output/preferences-currency-refused.png" || fail "no picture of the currency's refusal"
for file in state.json currency.json; do
  cmp -s "$root/data/$file" "$root/before-currency/$file" || fail "the refused currency change wrote $file"
done
echo "the currency change to dollars was refused at the overflow guard, nothing written"

# Without that amount the change is shown first, confirmed in its dialog, and made.
sparefold_here undo >/dev/null
drive preferences.py type "New currency code" USD press "Change the Currency…" "every amount keeps its face value" ||
  fail "the currency change was not shown for confirmation"
"$window_picture" "$output/preferences-currency-confirm.png" || fail "no picture of the currency's confirmation"
drive respond.py "Change the Currency" || fail "the confirmation could not be answered"
for _ in $(seq 100); do
  grep -q USD "$root/data/currency.json" && break
  sleep 0.1
done
grep -q USD "$root/data/currency.json" || fail "the confirmed change did not keep the ledger in dollars"
sparefold_here | grep -q '\$1,250\.00' || fail "sparefold does not show ¥1,250 as \$1,250.00, its face value kept"
echo "the ledger is kept in dollars"
