#!/usr/bin/env bash
# Runs a test program of the sanitizer build. LeakSanitizer's exit check stops every thread
# of the program to scan it, and among Mesa's and SDL's threads it now and then crashes
# itself ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error"). That is
# no finding about the program, only no answer, and where it strikes hangs on the layout of
# the program's memory, down to the length of its environment. Then, and only then (no leak,
# sanitizer report or failed test in the output), the program runs once more with the check
# in another layout; when the check crashes again and every test passed, the run passes, and
# the program and its arguments are added to <record>, the list of runs whose leak check
# could not be made (test.sh prints it at the end of a sanitizer run).
#
#   scripts/lsan-rerun.sh <record> <program> [arguments]
record=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# True when the run in $log failed only because the leak check crashed.
only_the_check_crashed() {
    grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
        grep -q "Tracer caught signal" "$log" &&
        ! grep -qE "ERROR: (LeakSanitizer|AddressSanitizer)|runtime error:|\[  FAILED  \]" "$log"
}

"$@" > "$log" 2>&1
rc=$?
cat "$log"
# A pass, or a failure of the program's own, stands as it is.
if [ "$rc" -eq 0 ] || ! only_the_check_crashed; then
    exit "$rc"
fi

echo "LeakSanitizer's exit check crashed, not the program: running it once more"
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}use_registers=0" "$@" > "$log" 2>&1
rc=$?
cat "$log"
if [ "$rc" -ne 0 ] && only_the_check_crashed && grep -q "^\[  PASSED  \]" "$log" &&
    ! grep -q "^\[  FAILED  \]" "$log"; then
    echo "WARNING: every test passed, but LeakSanitizer's exit check crashed twice: no leak check"
    # One line, written at once: the tests that run side by side append to the same file.
    echo "$(basename "$1") ${*:2}" >> "$record"
    exit 0
fi
exit "$rc"
