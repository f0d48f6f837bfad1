#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests, the JUnit suites in a JVM (then
# once more under -Xcheck:jni) and the check of the library's exported symbols. Ends with one
# line "N passed, M failed" over all of them.
set -u
cd "$(dirname "$0")/.."
build=${QUORIX_BUILD_DIR:-build}
if ! scripts/build.sh; then
    echo "build failed"; echo "0 passed, 1 failed"; exit 1
fi

passed=0; failed=0
log=$(mktemp)
add() { passed=$((passed + $1)); failed=$((failed + $2)); }

echo "== Python tools"
if scripts/python-env.sh "$build"; then add 1 0; else add 0 1; fi

for suite in qxw_native_tests quorix_sim_tests; do
    [ -x "$build/bin/$suite" ] || continue
    echo "== $suite"
    "$build/bin/$suite" 2>&1 | tee "$log"
    ok=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | tail -1)
    bad=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\{0,1\}, listed below:.*/\1/p' "$log" | tail -1)
    [ -z "$ok$bad" ] && bad=1
    add "${ok:-0}" "${bad:-0}"
done

for mode in "" --xcheck; do
    echo "== JUnit ${mode:+(-Xcheck:jni)}"
    scripts/run-junit.sh "$build" $mode 2>&1 | tee "$log"
    counts=$(sed -n 's/^junit counts: \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$log" | tail -1)
    [ -z "$counts" ] && counts="0 1"
    add $counts
done

echo "== exported symbols"
if scripts/check-exports.sh "$build"; then add 1 0; else add 0 1; fi
rm -f "$log"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
