#!/usr/bin/env zsh
# Prints, one a line, what zsh's completion offers for a command line, with the completion functions
# of FOLDER: an interactive zsh in a pseudo-terminal (zpty) completes the line once, its compadd
# printing each candidate instead of inserting it.
# Usage: zsh-complete.zsh FOLDER 'COMMAND LINE'
emulate -L zsh
(( $# == 2 )) || { print -u2 'usage: zsh-complete.zsh FOLDER LINE'; exit 2 }
zmodload zsh/zpty || exit 1

zpty complete zsh -f -i
zpty -w complete "PROMPT= RPROMPT=; unsetopt zle_bracketed_paste; fpath=(${(q)1} \$fpath)"
zpty -w complete 'autoload -Uz compinit && compinit -u -D'
zpty -w complete 'zstyle ":completion:*" list-grouped false; zstyle ":completion:*" format ""'
# Each candidate after a marker, and the end of the list marked too; the markers are spelt in two
# pieces where they are typed, so that the terminal's echo of the typed lines holds neither.
zpty -w complete 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi
  local -a hits; builtin compadd -A hits "$@"
  (( $#hits )) && print -rl -- "<cand""idate>"${^hits}
  builtin compadd "$@"
}'
zpty -w complete 'comp-done() { zle -I; print -r -- "<do""ne>"; exit }; zle -N comp-done; bindkey "^X" comp-done'
zpty -w complete 'bindkey "^I" complete-word'
zpty -w -n complete "$2"$'\t'$'\x18'

local line
while zpty -r complete line; do
  [[ $line == *'<done>'* ]] && break
  [[ $line == *'<candidate>'* ]] && print -r -- ${${line#*<candidate>}%%$'\r'*}
done
zpty -d complete
