# fish completion for sparefold: commands, their options and values; goal, plan and recurring ids
# are read from the ledger (the one on the line's --data-dir, if given) through "sparefold ... --json".

set -l __sparefold_groups goal plan recurring lock sync reminders schedule currency
set -l __sparefold_singles init log delete undo plans summary week history year goals milestones open

# The command's words so far: a group's two, another's one (options and global values left out).
function __sparefold_command
    set -l words (commandline -opc)[2..]
    set -l command
    set -l skip 0
    for word in $words
        if test $skip -eq 1
            set skip 0
        else if contains -- $word --data-dir --preferences --now
            set skip 1
        else if not string match -q -- '-*' $word
            if test (count $command) -eq 0; or begin
                    test (count $command) -eq 1; and contains -- $command[1] goal plan recurring lock sync reminders schedule currency
                end
                set -a command $word
            else
                break
            end
        end
    end
    echo $command
end

# Whether the command so far is exactly the given one ("" for none yet).
function __sparefold_is
    test (__sparefold_command) = "$argv"
end

# The ids "sparefold REPORT --json" lists, REPORT being goals, plans or recurring.
function __sparefold_ids
    set -l words (commandline -opc)
    set -l folder
    set -l index (contains -i -- --data-dir $words)
    and set folder --data-dir $words[(math $index + 1)]
    $words[1] $folder $argv[1] --json </dev/null 2>/dev/null | string match -ar '"id":"[^"]*"' | string split -f4 '"'
end

complete -c sparefold -f
complete -c sparefold -l data-dir -r -a '(__fish_complete_directories)' -d 'the data folder'
complete -c sparefold -l preferences -r -F -d 'the preferences file'
complete -c sparefold -l now -x -d 'the current time'
complete -c sparefold -l json -d 'answer with the JSON form of the records'
complete -c sparefold -s h -l help -d 'print the help'
complete -c sparefold -l version -d 'print the version'

complete -c sparefold -n '__sparefold_is ""' -a "$__sparefold_groups $__sparefold_singles"
complete -c sparefold -n '__sparefold_is goal' -a 'add allocate archive rename delete'
complete -c sparefold -n '__sparefold_is plan' -a 'add answer snooze'
complete -c sparefold -n '__sparefold_is recurring' -a 'add end'
complete -c sparefold -n '__sparefold_is lock' -a 'on off now unlock'
complete -c sparefold -n '__sparefold_is sync' -a 'export merge folder now status'
complete -c sparefold -n '__sparefold_is reminders' -a 'on off set'
complete -c sparefold -n '__sparefold_is schedule' -a off
complete -c sparefold -n '__sparefold_is currency' -a set

complete -c sparefold -n '__sparefold_is log' -l actual -x
complete -c sparefold -n '__sparefold_is log; or __sparefold_is plan add; or __sparefold_is plan answer; or __sparefold_is recurring add' -l category -x
complete -c sparefold -n '__sparefold_is log' -l label -x
complete -c sparefold -n '__sparefold_is log' -l note -x
complete -c sparefold -n '__sparefold_is log' -l confidence -x -a 'certain likely considering'
complete -c sparefold -n '__sparefold_is log' -l swap -x
complete -c sparefold -n '__sparefold_is log' -l to -x
complete -c sparefold -n '__sparefold_is log' -l at -x
complete -c sparefold -n '__sparefold_is goal add' -l date -x
complete -c sparefold -n '__sparefold_is goal add' -l photo -r -F
complete -c sparefold -n '__sparefold_is goal add' -l dark-text
complete -c sparefold -n '__sparefold_is goal allocate' -l decision -x
complete -c sparefold -n '__sparefold_is goal allocate' -l banked
complete -c sparefold -n '__sparefold_is goal allocate' -l transfer -x
complete -c sparefold -n '__sparefold_is goal delete; or __sparefold_is currency set' -l yes
complete -c sparefold -n '__sparefold_is goal allocate; or __sparefold_is goal archive; or __sparefold_is goal rename; or __sparefold_is goal delete' -a '(__sparefold_ids goals)'
complete -c sparefold -n '__sparefold_is plans' -l all
complete -c sparefold -n '__sparefold_is plan add' -l check-in -x -a 'laterToday tomorrowMorning'
complete -c sparefold -n '__sparefold_is plan add' -l thinking -x -a 'oneDay threeDays oneWeek twoWeeks oneMonth'
complete -c sparefold -n '__sparefold_is plan add' -l every -x -a 'daily weekdays weekends weekly everyTwoWeeks monthly everyThreeMonths everySixMonths yearly'
complete -c sparefold -n '__sparefold_is plan add; or __sparefold_is plan answer' -l goal -x -a '(__sparefold_ids goals)'
complete -c sparefold -n '__sparefold_is plan answer' -l actual -x
complete -c sparefold -n '__sparefold_is plan answer; or __sparefold_is plan snooze' -a '(__sparefold_ids plans)'
complete -c sparefold -n '__sparefold_is plan answer' -a 'bought skipped'
complete -c sparefold -n '__sparefold_is plan snooze' -a 'inFifteenMinutes inOneHour thisEvening tomorrowMorning'
complete -c sparefold -n '__sparefold_is recurring add' -l every -x -a 'weekly monthly annual'
complete -c sparefold -n '__sparefold_is recurring add' -l periods -x
complete -c sparefold -n '__sparefold_is recurring add' -l starts -x
complete -c sparefold -n '__sparefold_is recurring end' -a '(__sparefold_ids recurring)'
complete -c sparefold -n '__sparefold_is sync export; or __sparefold_is sync merge' -F
complete -c sparefold -n '__sparefold_is sync merge' -l export -r -F
complete -c sparefold -n '__sparefold_is sync folder' -a '(__fish_complete_directories)'
complete -c sparefold -n '__sparefold_is sync folder' -l off
complete -c sparefold -n '__sparefold_is sync now' -l settle -x
complete -c sparefold -n '__sparefold_is reminders set' -l every -x -a '1 2 3 4 5 6 7'
complete -c sparefold -n '__sparefold_is reminders set' -l at -x
complete -c sparefold -n '__sparefold_is currency set' -l from -x
complete -c sparefold -n '__sparefold_is currency set' -l dry-run
complete -c sparefold -n '__sparefold_is history' -l weeks -x
complete -c sparefold -n '__sparefold_is history; or __sparefold_is year' -l chart -r -F
complete -c sparefold -n '__sparefold_is open' -a 'sparefold://log sparefold://week sparefold://goals sparefold://feedback'
