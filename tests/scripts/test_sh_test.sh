#!/usr/bin/env bash
# test.sh in a sanitizer build folder, with stand-ins for the build (scripts/setup.sh) and for
# ctest: the list it ends with names the runs of this run whose leak check could not be made,
# never those an earlier run left in the record, and it exits as ctest did.
#
#   tests/scripts/test_sh_test.sh <test.sh>
set -uo pipefail
test_sh=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build="$work/build"
mkdir -p "$work/tree/scripts" "$work/bin" "$build"
cp "$test_sh" "$work/tree/test.sh"
echo "BRASK_SANITIZE:BOOL=ON" > "$build/CMakeCache.txt"

# The build is made already: only the build folder is printed, as the last line.
cat > "$work/tree/scripts/setup.sh" <<SETUP
#!/usr/bin/env bash
echo "$build"
SETUP
# Its test runs record FAKE_UNCHECKED (none when "-") where scripts/lsan-rerun.sh records, in
# the build folder it runs in, and it exits with FAKE_STATUS.
cat > "$work/bin/ctest" <<'CTEST'
#!/usr/bin/env bash
if [[ "$FAKE_UNCHECKED" != - ]]; then
    echo "$FAKE_UNCHECKED --gtest_filter=New.Case" >> lsan-unchecked.txt
fi
exit "$FAKE_STATUS"
CTEST
chmod +x "$work/tree/test.sh" "$work/tree/scripts/setup.sh" "$work/bin/ctest"

failures=0
# what this run's tests record as unchecked, ctest's exit status, the list expected
while read -r unchecked status listed; do
    echo "earlier_test --gtest_filter=Old.Case" > "$build/lsan-unchecked.txt"
    FAKE_UNCHECKED=$unchecked FAKE_STATUS=$status PATH="$work/bin:$PATH" \
        "$work/tree/test.sh" --sanitize > "$work/log" 2>&1
    got=$?
    list=$(sed -n '/^Test runs whose leak check could not be made/,$p' "$work/log" | tail -n +2)
    if [[ "$list" != "  $listed" ]]; then
        echo "FAIL $unchecked: listed \"$list\", expected \"  $listed\"; output:"
        cat "$work/log"
        failures=$((failures + 1))
    fi
    if [[ "$got" -ne "$status" ]]; then
        echo "FAIL $unchecked: exit status $got, expected $status"
        failures=$((failures + 1))
    fi
done <<'CASES'
new_test 0 new_test --gtest_filter=New.Case
- 8 none
CASES
[[ "$failures" -eq 0 ]] && echo "all cases pass"
exit "$((failures > 0))"
