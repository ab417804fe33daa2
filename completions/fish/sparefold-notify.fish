# fish completion for sparefold-notify: its modes and the values a post reads.

complete -c sparefold-notify -f
complete -c sparefold-notify -l clear -d 'withdraw every delivered notification'
complete -c sparefold-notify -l delivered -d 'print the delivered notifications'
complete -c sparefold-notify -l status -d 'print the notification settings'
complete -c sparefold-notify -l authorize -d 'ask for permission to notify'
complete -c sparefold-notify -l post -d 'post the launch job notification'
complete -c sparefold-notify -l label -x -d 'the launch job'
complete -c sparefold-notify -l plist -r -F -d 'the job unit file'
complete -c sparefold-notify -l uid -x -d 'the user whose session runs the job'
complete -c sparefold-notify -l fire-ms -x -d 'when the notification was due, in ms'
complete -c sparefold-notify -l title -x -d 'the title'
complete -c sparefold-notify -l body -x -d 'the body'
complete -c sparefold-notify -l url -x -d 'the link a click opens'
complete -c sparefold-notify -l app -x -d 'the application that opens the link'
complete -c sparefold-notify -s h -l help -d 'print the help'
complete -c sparefold-notify -l version -d 'print the version'
