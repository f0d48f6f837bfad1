#!/usr/bin/env bash
# Builds the project and runs the demo (or another example) on the virtual cameras.
set -u
cd "$(dirname "$0")/.."
build=${QUORIX_BUILD_DIR:-build}
scripts/build.sh >/dev/null || { echo "build failed"; exit 1; }
build=$(cd "$build" && pwd)
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# An example's class name may come first (QuorixDemo, FreeRunningBufferExample, CallbackGrabExample,
# EventsExample, GenTLExample, InterfacesExample, DeviceDescriptionExample, ForceIpExample,
# ActionCommandExample, ResendExample, ...); the remaining arguments go to the example.
example=QuorixDemo
case ${1:-} in
    QuorixDemo|*Example) example=$1; shift ;;
esac
# The GenTL example's default producer is the genicam package's viky.cti in the Python environment.
if [ "$example" = GenTLExample ]; then
    scripts/python-env.sh "$build" || { echo "the Python environment with viky.cti could not be made"; exit 1; }
fi
exec java -Djava.library.path="$build/lib" -cp "$build/jar/quorix-examples.jar:$build/jar/quorix-wrapper.jar" \
    "$example" "$@"
