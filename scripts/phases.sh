# The phases of a script and their times: phase NAME COMMAND... runs one; begin_phase and
# end_phase wrap lines of the calling shell; print_phase_times lists them (the running one too).
phase_names=()
phase_seconds=()
phase_started=0
phase_current=""

begin_phase() {
    phase_current=$1
    phase_started=$(date +%s)
}

end_phase() {
    phase_names+=("$phase_current")
    phase_seconds+=($(($(date +%s) - phase_started)))
    phase_current=""
}

phase() {
    local name=$1
    shift
    begin_phase "$name"
    "$@"
    end_phase
}

print_phase_times() {
    local i total=0
    [ -n "$phase_current" ] && end_phase
    echo
    echo "Aşama süreleri:"
    for i in "${!phase_names[@]}"; do
        printf '  %-18s %5d s\n' "${phase_names[$i]}" "${phase_seconds[$i]}"
        total=$((total + phase_seconds[i]))
    done
    printf '  %-18s %5d s\n' "Toplam" "$total"
}
