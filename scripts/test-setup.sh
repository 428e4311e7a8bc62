# What both test commands share, sourced after they set $root: the test build's folder and how
# it is built, the phase times printed at exit, the sanitizers' run-time options, and no
# DISPLAY inherited from a person's desktop.
build=${VARDELTO_TEST_BUILD_DIR:-$root/build-test}
source "$root/scripts/on-exit.sh"
source "$root/scripts/phases.sh"
on_exit print_phase_times
unset DISPLAY WAYLAND_DISPLAY

# Leak reports are off: Qt, fontconfig and Tesseract keep caches until exit by design.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1

# build_tests [targets...]: every source once, with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors.
build_tests() {
    VARDELTO_BUILD_DIR="$build" \
        VARDELTO_CMAKE_ARGS="-DVARDELTO_WERROR=ON -DVARDELTO_SANITIZE=ON" \
        "$root/scripts/build.sh" "$@"
}
