#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ (the benchmarks left out) and runs the whole test suite
# there. Any finding fails: a bad memory access, undefined behaviour or a leak
# aborts the program that has it, and the run fails as well when a report
# shows up anywhere, so a finding in a program a test starts and ends itself
# (the program under Xvfb, the companion) counts whatever that test makes of
# it. AddressSanitizer and LeakSanitizer write their reports to
# build-sanitize/sanitizer-reports/; GCC's UndefinedBehaviorSanitizer beside
# AddressSanitizer writes to standard error only, which CTest keeps in its log.
# Arguments go on to ctest (-L data, -R name).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
# -O1 and line tables only: stack traces name file and line, and the build
# takes far less time than the normal build's -O2 -g would under the sanitizers.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DREELHAUS_SANITIZE=ON -DREELHAUS_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"

reports=$root/build-sanitize/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
common="print_stacktrace=1:halt_on_error=1:abort_on_error=1:log_path=$reports/report:log_exe_name=1"
export ASAN_OPTIONS="$common:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="$common"
# Leaks inside libraries of the system only; each entry says why.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
# Programs the tests build themselves (the installed LanebarWidget's user)
# link the sanitized libraries, so they are built with the same sanitizers.
export CXXFLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer"
export LDFLAGS="-fsanitize=address,undefined"

status=0
(cd build-sanitize && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 "$@") \
    || status=$?
found=$(find "$reports" -type f | sort)
for report in $found; do
    echo "=== $(basename "$report")"
    cat "$report"
done
undefined=$(grep -E -A12 ':[0-9]+:[0-9]+: runtime error: ' \
    build-sanitize/Testing/Temporary/LastTest.log || true)
[ -z "$undefined" ] || echo "$undefined"
if [ -n "$found" ] || [ -n "$undefined" ]; then
    echo "FAILED: the sanitizers reported findings, listed above"
    status=1
fi
exit $status
