#!/usr/bin/env bash
# Builds the project and runs the demo on the virtual cameras.
set -u
cd "$(dirname "$0")/.."
build=${QUORIX_BUILD_DIR:-build}
scripts/build.sh >/dev/null || { echo "build failed"; exit 1; }
export LD_LIBRARY_PATH="$PWD/$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
exec java -Djava.library.path="$PWD/$build/lib" -cp "$build/jar/quorix-examples.jar:$build/jar/quorix-wrapper.jar" \
    QuorixDemo "$@"
