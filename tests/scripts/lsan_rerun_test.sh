#!/usr/bin/env bash
# scripts/lsan-rerun.sh on a stand-in program that prints what a test program of the
# sanitizer build prints: only a run whose leak check crashed twice while every test passed
# passes without a check and is recorded, beside what other runs recorded; a leak or a failed
# test fails as the program did.
#
#   tests/scripts/lsan_rerun_test.sh <scripts/lsan-rerun.sh>
set -uo pipefail
rerun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/program" <<'PROGRAM'
#!/usr/bin/env bash
passed() { echo "[  PASSED  ] 1 test."; }
check_crashed() {
    echo "Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0"
    echo "==1==LeakSanitizer has encountered a fatal error."
    exit 1
}
case $1 in
    passes) passed ;;
    check-crashes) passed; check_crashed ;;
    # The rerun's layout (use_registers=0) lets the check through.
    check-crashes-once) passed; [[ ${LSAN_OPTIONS:-} == *use_registers=0* ]] || check_crashed ;;
    test-fails) echo "[  FAILED  ] Suite.Case"; check_crashed ;;
    leaks) passed; echo "==1==ERROR: LeakSanitizer: detected memory leaks"; exit 23 ;;
esac
PROGRAM
chmod +x "$work/program"

failures=0
# mode, the exit status expected, whether the run is recorded as unchecked
while read -r mode status recorded; do
    record="$work/unchecked-$mode.txt"
    "$rerun" "$record" "$work/program" "$mode" --gtest_filter=Suite.Case > "$work/log" 2>&1
    got=$?
    lines=0
    [[ -f "$record" ]] && lines=$(wc -l < "$record")
    if [[ "$status" == 0 && "$got" -ne 0 || "$status" != 0 && "$got" -eq 0 ]]; then
        echo "FAIL $mode: exit status $got, expected ${status/1/non-zero}"
        failures=$((failures + 1))
    fi
    if [[ "$recorded" == yes ]]; then
        if [[ "$lines" -ne 1 ]] || ! grep -qx "program $mode --gtest_filter=Suite.Case" "$record"; then
            echo "FAIL $mode: not recorded as unchecked (record: $(cat "$record" 2>/dev/null))"
            failures=$((failures + 1))
        fi
    elif [[ "$lines" -ne 0 ]]; then
        echo "FAIL $mode: recorded as unchecked: $(cat "$record")"
        failures=$((failures + 1))
    fi
done <<'CASES'
passes 0 no
check-crashes 0 yes
check-crashes-once 0 no
test-fails 1 no
leaks 1 no
CASES

# Test programs that run side by side record into one file: each run whose check could not be
# made adds its line to those already there.
record="$work/unchecked-together.txt"
for filter in Suite.First Suite.Second; do
    "$rerun" "$record" "$work/program" check-crashes --gtest_filter=$filter > "$work/log" 2>&1
done
expected=$(printf 'program check-crashes --gtest_filter=%s\n' Suite.First Suite.Second)
if [[ "$(cat "$record" 2>/dev/null)" != "$expected" ]]; then
    echo "FAIL two unchecked runs into one record: record: $(cat "$record" 2>/dev/null)"
    failures=$((failures + 1))
fi
[[ "$failures" -eq 0 ]] && echo "all cases pass"
exit "$((failures > 0))"
