#!/usr/bin/env bash
# Transport-link benchmark: the frame rates of the virtual USB3 link and the control-call times of
# the virtual Camera Link serial link, measured through the Java API beside the rates their models
# give (bench/java/TransportLinkBench.java says what is judged).
#
#   bench/transport.sh [--seconds S]
#
# Builds what it needs into the build folder (QUORIX_BUILD_DIR, default build/) and runs on the
# built-in virtual cameras. Exits 1 when a goal is missed.
set -u
cd "$(dirname "$0")/.."
build=${QUORIX_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    scripts/setup.sh >/dev/null || exit 1
    cmake -S . -B "$build" -G Ninja >/dev/null || { echo "configure failed"; exit 1; }
fi
buildlog=$(mktemp)
if ! cmake --build "$build" -j"$(nproc)" --target quorix-bench QuorixWrapper Quorix >"$buildlog" 2>&1; then
    cat "$buildlog"; rm -f "$buildlog"; echo "build failed"; exit 1
fi
rm -f "$buildlog"
build=$(cd "$build" && pwd)
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
unset QUORIX_TRACE QUORIX_SIM_CONFIG
exec java -Djava.library.path="$build/lib" -cp "$build/jar/quorix-bench.jar:$build/jar/quorix-wrapper.jar" \
    TransportLinkBench "$@"
