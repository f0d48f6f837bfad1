# Sourced by the benchmark scripts: configures the build folder if it is new, builds the targets
# given as arguments (quiet unless the build fails) and sets `build` to the folder's absolute path.
#   . bench/build-targets.sh TARGET...
build=${QUORIX_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    scripts/setup.sh >/dev/null || exit 1
    cmake -S . -B "$build" -G Ninja >/dev/null || { echo "configure failed"; exit 1; }
fi
buildlog=$(mktemp)
if ! cmake --build "$build" -j"$(nproc)" --target "$@" >"$buildlog" 2>&1; then
    cat "$buildlog"; rm -f "$buildlog"; echo "build failed"; exit 1
fi
rm -f "$buildlog"
build=$(cd "$build" && pwd)
