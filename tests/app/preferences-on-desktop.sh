#!/usr/bin/env bash
# The real application's Preferences window on a private desktop, driven through the accessibility
# tree: opened by Ctrl+comma, the widgets' text size chosen there is the one the widgets' snapshot
# carries, and their countdown follows its switch; a currency change refused at the overflow guard
# (a ledger in yen holding an amount dollars cannot hold a hundredfold) says so under its field with
# nothing written, and, once that amount is undone, the change confirmed in its dialog keeps the
# ledger in dollars; a shared folder for sync joined there, as `sparefold sync folder` joins it; a new passcode typed twice differently is refused, typed alike turns the lock
# on, and then no amount of the ledger is said by the window, drawn on a widget's face, put on the
# Waybar line or spoken by the intents; the open window follows `sparefold currency set` and closes
# on `sparefold lock on`. Pictures of the window and the currency's confirmation,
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

# The shared folder of sync joined from the Preferences: this machine's file is written there at once,
# and `sparefold sync status` names the folder.
mkdir -p "$root/Sync"
drive preferences.py type "Folder to join" "$root/nowhere" press "Join the Folder" "is not a folder" ||
  fail "a folder that is not there was not refused"
[[ ! -e $root/data/sync.json ]] || fail "the refused folder wrote the sync state"
drive preferences.py type "Folder to join" "$root/Sync" press "Join the Folder" || fail "the folder could not be joined"
for _ in $(seq 100); do
  compgen -G "$root/Sync/*.sparefold-sync.json" >/dev/null && break
  sleep 0.1
done
compgen -G "$root/Sync/*.sparefold-sync.json" >/dev/null || fail "joining the folder wrote no file of this machine there"
sparefold_here sync status | grep -qF "Shared folder: $root/Sync" || fail "sparefold sync status does not name the folder joined"
"$window_picture" "$output/preferences-sync.png" || fail "no picture of the shared folder joined"
echo "the shared folder is joined"

# The lock turned on from the Preferences: a new passcode typed twice differently is refused with
# nothing written; typed alike, the window locks at once and no amount is said anywhere.
mapfile -t ledger_texts < <(sparefold_here | grep -oE '\$[0-9][0-9,]*\.[0-9]{2}' | sort -u)
ledger_texts+=("Skipped coffee")
widgets_here render ThisWeekWidget --family medium -o "$root/face-open.png" >/dev/null
# What a companion says of the ledger, read for digits: each amount has some.
says_digits() { python3 -c 'import json, sys; line = json.load(sys.stdin); sys.exit(0 if any(c.isdigit() for c in line["text"] + line["tooltip"]) else 1)'; }
widgets_here waybar | says_digits || fail "the Waybar line says no amount even with the lock off"
"$intents" --data-dir "$root/data" this-week </dev/null | grep -q '[0-9]' || fail "the intents say no amount even with the lock off"
drive preferences.py type "New passcode" "$passcode" || fail "no entry for a new passcode"
drive preferences.py type "The same passcode again" 1357 press "Turn the Lock On" "the two entries differ" ||
  fail "a passcode typed twice differently was not refused"
[[ ! -e $root/data/lock.json ]] || fail "the refused passcode wrote the lock"
drive preferences.py type "New passcode" "$passcode" || fail "no entry for a new passcode"
drive preferences.py type "The same passcode again" "$passcode" press "Turn the Lock On" || fail "the lock was not turned on"
drive keys.py none shown Passcode || fail "the window asks for no passcode with the lock on"
drive keys.py none gone "Countdown to the next check-in" || fail "the Preferences stayed open over the locked window"
drive tree-texts.py none "${ledger_texts[@]}" || fail "the locked window shows the ledger"
"$window_picture" "$output/preferences-locked.png" || fail "no picture of the locked window"
grep -qF "$passcode" "$root/data/lock.json" "$root/preferences.json" && fail "the passcode is stored as typed"

[[ $(snapshot_says isHidden) == true ]] || fail "the widgets' snapshot does not hide amounts"
widgets_here snapshot ThisWeekWidget | grep -q '"cents"' && fail "the locked widgets' snapshot carries amounts"
# The face drawn while locked is the same whatever the ledger holds, and not the face drawn open.
widgets_here render ThisWeekWidget --family medium -o "$root/face-locked.png" >/dev/null
echo "$passcode" | sparefold_here log 3 --label Croissant >/dev/null
widgets_here render ThisWeekWidget --family medium -o "$root/face-locked-after.png" >/dev/null
cmp -s "$root/face-locked.png" "$root/face-locked-after.png" || fail "the locked widget's face follows the ledger's amounts"
cmp -s "$root/face-open.png" "$root/face-locked.png" && fail "the locked widget's face is the open one"
widgets_here waybar | says_digits && fail "the locked Waybar line says an amount"
for intent in this-week goals; do
  "$intents" --data-dir "$root/data" "$intent" </dev/null 2>&1 | grep -q '[0-9]' && fail "the locked intent $intent says an amount"
done
echo "with the lock on: no amount in the window, the widgets' snapshot and face, the Waybar line or the intents"

# Unlocked, in dark: the lock turned off again from the Preferences, and the currency's confirmation.
stop_app
ADW_DEBUG_COLOR_SCHEME=prefer-dark start_app
drive unlock.py "$passcode" enter || fail "the passcode could not be given"
drive keys.py none shown "Kept this week" || fail "the passcode did not unlock the window"
drive keys.py Control+comma shown "Current passcode" || fail "the Preferences do not show the lock on"
"$window_picture" "$output/preferences-dark.png" || fail "no dark picture of the Preferences"
drive preferences.py type "New currency code" EUR press "Change the Currency…" "every amount keeps its face value" ||
  fail "the currency change was not shown for confirmation in dark"
"$window_picture" "$output/preferences-currency-confirm-dark.png" || fail "no dark picture of the confirmation"
drive respond.py Cancel || fail "the confirmation could not be cancelled"
drive preferences.py type "Current passcode" "$passcode" press "Turn the Lock Off" || fail "the lock could not be turned off"
drive keys.py none shown "New passcode" || fail "the Preferences do not show the lock off"
sparefold_here </dev/null | grep -q '\$' || fail "sparefold still asks for a passcode"
grep -q USD "$root/data/currency.json" || fail "the cancelled currency change was made"
# The open Preferences follow a change made elsewhere, and go once the lock hides the ledger.
sparefold_here currency set GBP --yes >/dev/null
drive keys.py none shown GBP || fail "the Preferences do not follow sparefold currency set"
printf '%s\n%s\n' "$passcode" "$passcode" | sparefold_here lock on >/dev/null
drive keys.py none gone "Countdown to the next check-in" || fail "the Preferences stayed open once sparefold lock on"
drive keys.py none shown Passcode || fail "sparefold lock on did not lock the window"
echo "pictures: $output/preferences{,-currency-refused,-currency-confirm,-sync,-locked,-dark,-currency-confirm-dark}.png"
