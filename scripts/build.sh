#!/usr/bin/env bash
# Configures and builds everything into BUILD_DIR (default: build).
set -u
cd "$(dirname "$0")/.."
build=${QUORIX_BUILD_DIR:-build}
scripts/setup.sh || exit 1
cmake -S . -B "$build" -G Ninja >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)"
