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
. bench/build-targets.sh quorix-bench QuorixWrapper Quorix
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
unset QUORIX_TRACE QUORIX_SIM_CONFIG
exec java -Djava.library.path="$build/lib" -cp "$build/jar/quorix-bench.jar:$build/jar/quorix-wrapper.jar" \
    TransportLinkBench "$@"
