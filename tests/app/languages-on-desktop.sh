#!/usr/bin/env bash
# The real application on a private desktop in German and in French, as the user's LANG asks for it:
# the names a screen reader reads (This Week's place and total, the Log a Diff button and its dialog,
# the switcher's places, Recurring Diffs' short title there and its page's full one, a row of the
# Preferences) are the language's, found through the accessibility tree; pictures of This Week, the
# Log a Diff dialog, Goals, Check-ins, Recurring Diffs, History and the Preferences in each language
# are kept as test output, to be looked at for texts that do not fit.
# Usage: languages-on-desktop.sh APP APP_ENTRY WINDOW_PICTURE NOTIFY_ENV STATE_FIXTURE LOCALES OUTPUT_DIR
set -euo pipefail
[[ $# -eq 7 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
app=$1 app_entry=$2 window_picture=$3 desktop_env=$4 fixture=$5 locales=$6 output=$7
here=$(dirname "$0")
. "$here/desktop-session.sh"

# Only LANG chooses the language here (GTK reads the locale itself); LOCPATH has the build's locales.
unset LC_ALL LC_MESSAGES LANGUAGE
export LOCPATH=$locales
mkdir -p "$output"
cp "$fixture" "$root/data/state.json"
start_desktop
at() { drive place.py "$@"; }
picture() { "$window_picture" "$output/$1.png" || fail "no picture $1.png"; }
# Raises the window: the private display has no window manager to give it the focus back.
raise() {
  timeout 15 gio open sparefold://week </dev/null >>"$root/links.log" 2>&1 || fail "gio did not open the week link"
}

# The window in LOCALE (its pictures named after PREFIX), saying in order: This Week's place, its
# total's name, the Log a Diff button and dialog, a caption of that dialog, a row of the Preferences,
# the places Goals, Check-ins and History, then Recurring Diffs in the switcher and on its page.
speaks() {
  local locale=$1 prefix=$2 week=$3 total=$4 log=$5 caption=$6 countdown=$7 goals=$8 check_ins=$9 history=${10}
  local recurring_tab=${11} recurring_page=${12}
  LANG=$locale start_app
  at place "$week" || fail "$locale: This Week is not named $week"
  at shown "$total" || fail "$locale: This Week's total is not named $total"
  [[ ${first_start:-yes} == no ]] || adopt_registry
  first_start=no
  picture "$prefix-this-week"

  drive keys.py Control+comma shown "$countdown" || fail "$locale: the Preferences have no row $countdown"
  picture "$prefix-preferences"
  drive keys.py Escape gone "$countdown" || fail "$locale: Escape did not close the Preferences"

  raise
  drive press.py "$log" || fail "$locale: no button $log"
  at shown "$caption" || fail "$locale: the dialog has no field $caption"
  drive window-title.py "$log" || fail "$locale: the dialog is not titled $log"
  picture "$prefix-log-a-diff"
  drive keys.py Escape gone "$caption" || fail "$locale: Escape did not close the dialog"

  local place
  for place in "goals:$goals" "check-ins:$check_ins" "history:$history"; do
    drive tab.py "${place#*:}" || fail "$locale: no ${place#*:} in the switcher"
    at place "${place#*:}" || fail "$locale: the switcher did not open ${place#*:}"
    picture "$prefix-${place%%:*}"
  done
  drive tab.py "$recurring_tab" || fail "$locale: no $recurring_tab in the switcher"
  at selected "$recurring_tab" || fail "$locale: the switcher did not select $recurring_tab"
  at shown "$recurring_page" || fail "$locale: $recurring_tab did not open $recurring_page"
  picture "$prefix-recurring"
  stop_app
  echo "$locale: $week, $log, $goals, $check_ins, $history"
}

speaks de_DE.UTF-8 de "Diese Woche" "Diese Woche behalten" "Diff eintragen" "Hätte gekostet" \
  "Countdown bis zum nächsten Check-in" Ziele Check-ins Verlauf Wiederkehrend "Wiederkehrende Diffs"
speaks fr_FR.UTF-8 fr "Cette semaine" "Gardé cette semaine" "Noter un Diff" "Aurait coûté" \
  "Compte à rebours jusqu’au prochain point" Objectifs Points Historique "Diffs récurrents" "Diffs récurrents"
echo "pictures: $output/{de,fr}-{this-week,preferences,log-a-diff,goals,check-ins,history,recurring}.png"
