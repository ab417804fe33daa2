#!/usr/bin/env bash
# Prints, one a line, what bash offers for a command line with the completion script of its program
# in FOLDER: bash-completion's functions loaded, the script sourced, and its function called as
# bash calls it, with COMP_WORDS and COMP_CWORD (a line ending in a space completes a new word).
# Usage: bash-complete.sh FOLDER 'COMMAND LINE'
set -uo pipefail
[[ $# -eq 2 ]] || { sed -n 's/^# Usage: //p' "$0" >&2; exit 2; }
folder=$1 line=$2
source /usr/share/bash-completion/bash_completion || exit 1
read -ra COMP_WORDS <<<"$line"
[[ $line == *' ' ]] && COMP_WORDS+=("")
source "$folder/${COMP_WORDS[0]}" || exit 1
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
function=$(complete -p "${COMP_WORDS[0]}" | sed -E 's/.*-F ([^ ]+).*/\1/')
COMPREPLY=()
"$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
printf '%s\n' "${COMPREPLY[@]}"
