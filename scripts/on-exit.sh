# on_exit COMMAND: runs COMMAND when the calling shell exits, before what was registered earlier
# (servers stop in the reverse order of their start, the phase times print last).
on_exit() {
    local previous
    previous=$(trap -p EXIT | sed -e "s/^trap -- '//" -e "s/' EXIT\$//")
    # shellcheck disable=SC2064
    trap "$1${previous:+; $previous}" EXIT
}
