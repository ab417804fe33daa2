#!/usr/bin/env bash
# Checks what one shell offers when completing the programs' command lines with the completions in
# COMPLETIONS (bash/, zsh/, fish/): commands, subcommands, widget kinds, option values, and the goal
# ids of the sample ledger in EXAMPLE read through the programs themselves (found in PROGRAMS...).
# Usage: offers.sh bash|zsh|fish COMPLETIONS EXAMPLE PROGRAM...
set -euo pipefail
[[ $# -ge 4 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
shell=$1 completions=$2 example=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
for program in "$@"; do PATH=$(dirname "$program"):$PATH; done
export PATH
# fish keeps its history and variables under the home folder: a private one.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
status=0

offered() {
  case $shell in
    bash) "$here/bash-complete.sh" "$completions/bash" "$1" ;;
    zsh) timeout 30 zsh -f "$here/zsh-complete.zsh" "$completions/zsh" "$1" ;;
    fish) HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data fish --no-config -c \
      "set fish_complete_path $completions/fish \$fish_complete_path; complete -C '$1'" | cut -f1 ;;
  esac
}

goals='0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01 1C8F5B3D-0E2A-4D4C-9B7F-6A3E2D1C0B02 2D9A6C4E-1F3B-4E5D-8C8A-7B4F3E2D1C03'
active_goals='0B7E4A2C-9D1F-4C3B-8A6E-5F2D1C0B9A01 1C8F5B3D-0E2A-4D4C-9B7F-6A3E2D1C0B02'
# Each case: the line, then every candidate it must offer and nothing else.
cases=(
  'sparefold go|goal goals'
  'sparefold goal |add allocate archive rename delete'
  "sparefold --data-dir $example goal allocate |$goals"
  'sparefold log 12.50 --conf|--confidence'
  'sparefold plan snooze P |inFifteenMinutes inOneHour thisEvening tomorrowMorning'
  'sparefold-widgets render |ThisWeekWidget LogADiffWidget GoalWidget'
  "sparefold-widgets --data-dir $example snapshot GoalWidget --goal |$active_goals"
  'sparefold-intents this|this-week'
  'sparefold-notify --pos|--post'
  'sparefold-app --help-|--help-all --help-gapplication'
)
for each in "${cases[@]}"; do
  line=${each%%|*}
  expected=$(tr ' ' '\n' <<<"${each#*|}" | sort)
  actual=$(offered "$line" | sort -u)
  if [[ $actual != "$expected" ]]; then
    printf 'offers.sh: %s: "%s" offers\n%s\ninstead of\n%s\n' "$shell" "$line" "$actual" "$expected" >&2
    status=1
  fi
done
exit $status
