# fish completion for sparefold-intents: commands, options and values; goal ids are read from the
# voice document (voice.json in the line's --data-dir, else ~/.local/share/Sparefold).

function __sparefold_intents_goal_ids
    set -l words (commandline -opc)
    set -l folder ~/.local/share/Sparefold
    set -l index (contains -i -- --data-dir $words)
    and set folder $words[(math $index + 1)]
    string match -ar '"id": ?"[^"]*"' <$folder/voice.json 2>/dev/null | string split -f4 '"'
end

complete -c sparefold-intents -f
complete -c sparefold-intents -n 'not __fish_seen_subcommand_from goals this-week log shortcuts ask search-provider' -a 'goals this-week log shortcuts ask search-provider'
complete -c sparefold-intents -l goal -x -a '(__sparefold_intents_goal_ids)' -d 'the goal to speak of'
complete -c sparefold-intents -l card -r -F -d 'draw the goal card to a PNG picture'
complete -c sparefold-intents -l data-dir -r -a '(__fish_complete_directories)' -d 'the data folder'
complete -c sparefold-intents -l speak -d 'also say the answer aloud'
complete -c sparefold-intents -s h -l help -d 'print the help'
complete -c sparefold-intents -l version -d 'print the version'
