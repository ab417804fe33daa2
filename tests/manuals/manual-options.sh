#!/usr/bin/env bash
# Checks that a program's manual page documents its whole command line: every option its --help
# names, and, for a program with commands, every command (as the page's bold "*COMMAND") and every
# option its "COMMAND --help" names, each as a bold "*--option*" (or "*--option*=") in the page.
# Usage: manual-options.sh PROGRAM PAGE.scd
set -euo pipefail
[[ $# -eq 2 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
program=$1 page=$2
status=0
fail() { printf 'manual-options.sh: %s: %s\n' "$(basename "$page")" "$1" >&2; status=1; }

# The options a help text names: "--long-name", and one-letter ones such as "-o" standing alone.
options_in() {
  grep -oE -- '(^|[][ ,|(])--?[a-zA-Z][a-zA-Z0-9-]*' <<<"$1" | sed -E 's/^[][ ,|(]//' |
    grep -E -- '^--[a-zA-Z]|^-[a-zA-Z]$' | sort -u
}

# The commands of a "Commands:" section: on each line indented by two spaces, the lower-case words
# before the arguments or the summary, which stands two spaces or more after the name.
commands_in() {
  sed -n '/^Commands:/,/^$/p' <<<"$1" | grep -E '^  [a-z]' | sed -E 's/^  //; s/  .*//' |
    awk '{ name = ""; for (i = 1; i <= NF && $i ~ /^[a-z][a-z-]*$/; i++) name = name (name ? " " : "") $i; print name }'
}

check_options() {
  local where=$1 help=$2 option
  while read -r option; do
    [[ -z $option ]] && continue
    grep -qF -- "*$option*" "$page" || grep -qF -- "*$option*=" "$page" || fail "$where names $option, the page does not"
  done < <(options_in "$help")
}

help=$("$program" --help)
[[ -n $(options_in "$help") ]] || fail "found no option in $program --help"
check_options "--help" "$help"

while read -r command; do
  [[ -z $command ]] && continue
  grep -qF -- "*$command" "$page" || fail "the page does not describe the command \"$command\""
  # shellcheck disable=SC2086  # a command of several words is several arguments
  check_options "$command --help" "$("$program" $command --help)"
done < <(commands_in "$help")

exit $status
