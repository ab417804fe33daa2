# fish completion for sparefold-app: its options and the sparefold:// links it opens.

complete -c sparefold-app -f
complete -c sparefold-app -a 'sparefold://week sparefold://goals sparefold://log sparefold://feedback'
complete -c sparefold-app -l data-dir -r -a '(__fish_complete_directories)' -d 'the data folder'
complete -c sparefold-app -l preferences -r -F -d 'the preferences suite file'
complete -c sparefold-app -l version -d 'print the version'
complete -c sparefold-app -s h -l help -d 'show help options'
complete -c sparefold-app -l help-all -d 'show all help options'
complete -c sparefold-app -l help-gapplication -d 'show GApplication options'
