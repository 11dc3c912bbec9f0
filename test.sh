#!/usr/bin/env bash
# Sets everything up (packages, build, content) and runs the whole test suite.
# ./test.sh --sanitize does the same in an AddressSanitizer + UBSan build, ./test.sh --release
# in the Release build a packager makes; --werror makes warnings stop the build (CI).
# BRASK_JOBS limits the build's and the tests' parallelism (default: every core).
# A sanitizer run ends with the test runs whose leak check could not be made ("none" when
# every one was made): a run that passes without one says so only in its own output, which
# CTest does not show for a passing test.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
build=$("$top/scripts/setup.sh" "$@" | tail -n 1)
cd "$build"
unchecked="$build/lsan-unchecked.txt"
rm -f "$unchecked"
status=0
ctest --output-on-failure -j "${BRASK_JOBS:-$(nproc)}" || status=$?
if grep -q '^BRASK_SANITIZE:BOOL=ON' CMakeCache.txt; then
  echo "Test runs whose leak check could not be made (LeakSanitizer's exit check crashed twice):"
  if [[ -s "$unchecked" ]]; then sort "$unchecked" | sed 's/^/  /'; else echo "  none"; fi
fi
exit "$status"
