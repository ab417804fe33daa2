# fish completion for sparefold-widgets: commands, widget kinds, options and values; goal ids are
# read from the ledger through "sparefold-widgets goals" (with the line's --data-dir, if given).

function __sparefold_widgets_operands
    set -l operands
    set -l skip 0
    for word in (commandline -opc)[2..]
        if test $skip -eq 1
            set skip 0
        else if contains -- $word --data-dir --preferences --now --goal --ids --family --appearance --scale --output -o
            set skip 1
        else if not string match -q -- '-*' $word
            set -a operands $word
        end
    end
    echo $operands
end

function __sparefold_widgets_goal_ids
    set -l words (commandline -opc)
    set -l folder
    set -l index (contains -i -- --data-dir $words)
    and set folder --data-dir $words[(math $index + 1)]
    $words[1] $folder goals </dev/null 2>/dev/null | string match -ar '"id": ?"[^"]*"' | string split -f4 '"' | sort -u
end

complete -c sparefold-widgets -f
complete -c sparefold-widgets -n 'test -z (__sparefold_widgets_operands)' -a 'kinds placeholder snapshot timeline goals action waybar render watch'
complete -c sparefold-widgets -n 'contains -- (__sparefold_widgets_operands) placeholder snapshot timeline render watch' -a 'ThisWeekWidget LogADiffWidget GoalWidget'
complete -c sparefold-widgets -n 'test (__sparefold_widgets_operands) = action' -a 'check-in log-a-diff'
complete -c sparefold-widgets -l data-dir -r -a '(__fish_complete_directories)' -d 'the data folder'
complete -c sparefold-widgets -l preferences -r -F -d 'the preferences file'
complete -c sparefold-widgets -l now -x -d 'answer as at an instant'
complete -c sparefold-widgets -l goal -x -a '(__sparefold_widgets_goal_ids)' -d 'the goal a GoalWidget shows'
complete -c sparefold-widgets -l ids -x -a '(__sparefold_widgets_goal_ids)' -d 'the goals to look up'
complete -c sparefold-widgets -l gallery -d 'the gallery sample'
complete -c sparefold-widgets -l family -x -a 'small medium'
complete -c sparefold-widgets -l appearance -x -a 'light dark'
complete -c sparefold-widgets -l scale -x -a '1 2 3 4 5 6 7 8'
complete -c sparefold-widgets -s o -l output -r -F -d 'the PNG or SVG picture to write'
complete -c sparefold-widgets -s h -l help -d 'print the help'
complete -c sparefold-widgets -l version -d 'print the version'
