#!/usr/bin/env bash
# Runs the JUnit suites in a real JVM over the virtual camera SDK of a build directory.
#   run-junit.sh BUILD_DIR [--xcheck]
# With --xcheck the JVM checks every JNI call (-Xcheck:jni); the run then fails on any JNI warning
# it prints, since the JVM itself still exits 0 after them. Test classes whose names end in
# InFreshJvmTest need a JVM of their own (process-wide state of the library) and run one by one.
# The last line is "junit counts: PASSED FAILED" for the caller to add up.
set -u
build=$(cd "${1:?usage: run-junit.sh BUILD_DIR [--xcheck]}" && pwd); shift
xcheck=0
[ "${1:-}" = "--xcheck" ] && xcheck=1

classpath=$(cat "$build/junit-classpath.txt")
testjar="$build/jar/quorix-tests.jar"
lib="$build/lib"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export LD_LIBRARY_PATH="$lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# The independent tools of the Python environment (scripts/python-env.sh): tests that need one fail
# with a clear message when it is missing.
python="$build/pyenv/bin/python"
viky=$(ls "$build"/pyenv/lib/python3*/site-packages/genicam/viky.cti 2>/dev/null | head -1)
jvm=(java -Djava.library.path="$lib" -Djava.awt.headless=true -Dquorix.test.work="$work"
     -Dquorix.python="$python" -Dquorix.gentl.viky="$viky" -Dquorix.source.dir="$(cd "$(dirname "$0")/.." && pwd)")
[ "$xcheck" = 1 ] && jvm+=(-Xcheck:jni)

passed=0; failed=0; status=0
run() {  # run LABEL LAUNCHER-ARGS...
    local label=$1; shift
    local log="$work/$label.log"
    QUORIX_TRACE="$work/$label.trace" "${jvm[@]}" -cp "$classpath" org.junit.platform.console.ConsoleLauncher \
        --disable-banner --disable-ansi-colors --details=tree "$@" >"$log" 2>&1
    local rc=$?
    cat "$log"
    local ok bad
    ok=$(sed -n 's/^\[ *\([0-9]*\) tests successful *\]$/\1/p' "$log" | tail -1)
    bad=$(sed -n 's/^\[ *\([0-9]*\) tests failed *\]$/\1/p' "$log" | tail -1)
    passed=$((passed + ${ok:-0})); failed=$((failed + ${bad:-0}))
    if [ "$rc" -ne 0 ] && [ "${bad:-0}" -eq 0 ]; then failed=$((failed + 1)); fi
    [ "$rc" -ne 0 ] && status=1
    if [ "$xcheck" = 1 ] && grep -E '^(WARNING in native method:|WARNING: JNI local refs:)' "$log" >/dev/null; then
        echo "JNI check warnings in $label:"
        grep -E -A3 '^(WARNING in native method:|WARNING: JNI local refs:)' "$log" | head -40
        failed=$((failed + 1)); status=1
    fi
}

run main --scan-classpath "$testjar" --exclude-classname '.*InFreshJvmTest'
for cls in $(jar tf "$testjar" | grep 'InFreshJvmTest\.class$' | sed 's/\.class$//; s#/#.#g'); do
    run "${cls##*.}" --select-class "$cls"
done

label=junit; [ "$xcheck" = 1 ] && label="junit -Xcheck:jni"
echo "$label: $passed tests successful, $failed failed"
echo "junit counts: $passed $failed"
exit $status
