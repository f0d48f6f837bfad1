#!/usr/bin/env bash
# GenTL benchmark: frames per second from a camera of the genicam package's viky.cti producer,
# through the Java API over the virtual SDK's GenTL consumer (QX_CC_GetImageBuffer and the image
# callback) side by side with harvesters (Python) fetching from the same producer with the same
# settings (the highest AcquisitionFrameRate the camera accepts, the same number of buffers).
#
#   bench/gentl.sh [--seconds S] [--warmup S] [--buffers N] [--rounds R] [--producer PATH]
#
# Builds what it needs into the build folder (QUORIX_BUILD_DIR, default build/), makes the Python
# environment (scripts/python-env.sh) and runs R rounds (default 2) of the Java program and the
# harvesters script, which goes first alternating; each side keeps its best round, since other load
# on the machine only ever slows a round down. Prints one table: frames per second of each path, the
# Java/harvesters ratio, and the bytes Java allocates per frame. Goal: each Java path at least the
# harvesters rate (within 1 %, the producer's own frame clock jitters by that much) with no
# allocation per frame beyond one QxGvspPixelType.values() array. Exits 1 when a goal is missed.
set -u
cd "$(dirname "$0")/.."
seconds=3; warmup=1; buffers=8; rounds=2; producer=""
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --warmup) warmup=$2; shift 2 ;;
        --buffers) buffers=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --producer) producer=$2; shift 2 ;;
        *) echo "usage: bench/gentl.sh [--seconds S] [--warmup S] [--buffers N] [--rounds R] [--producer PATH]" >&2; exit 2 ;;
    esac
done

. bench/build-targets.sh quorix-bench QuorixWrapper Quorix
scripts/python-env.sh "$build" || exit 1
if [ -z "$producer" ]; then
    producer=$(ls "$build"/pyenv/lib/python3*/site-packages/genicam/viky.cti 2>/dev/null | head -1)
fi
[ -f "$producer" ] || { echo "no GenTL producer: $producer"; exit 1; }

export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
unset QUORIX_TRACE
common=(--producer "$producer" --seconds "$seconds" --warmup "$warmup" --buffers "$buffers")
results=$(mktemp)
trap 'rm -f "$results"' EXIT
java_side() {
    java -Djava.library.path="$build/lib" -cp "$build/jar/quorix-bench.jar:$build/jar/quorix-wrapper.jar" \
        GenTLBench "${common[@]}"
}
python_side() { "$build/pyenv/bin/python" bench/gentl_harvesters.py "${common[@]}"; }
for round in $(seq 1 "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then java_side; python_side; else python_side; java_side; fi
done | tee "$results" | grep -E '^(SETTINGS|ERROR)' | sort -u

awk '
$1 == "RESULT" && $2 == "Java" { if (!($3 in java) || $4 > java[$3]) { java[$3] = $4; alloc[$3] = $5 } }
$1 == "RESULT" && $2 == "harvesters" { if ($4 > harvesters) harvesters = $4 }
$1 == "ALLOWANCE" { allowance = $3 }
$1 == "ERROR" { errors++ }
END {
    printf "%-28s %12s %12s %8s %16s  %s\n", "path", "frames/s", "harvesters", "ratio", "Java bytes/frame", "goal"
    bad = errors > 0 || harvesters == 0
    n = split("buffer callback", modes, " ")
    for (i = 1; i <= n; i++) {
        m = modes[i]
        if (!(m in java)) { printf "%-28s not measured\n", m; bad = 1; continue }
        ratio = harvesters > 0 ? java[m] / harvesters : 0
        ok = ratio >= 0.99 && alloc[m] <= allowance
        if (!ok) bad = 1
        printf "%-28s %12.1f %12.1f %8.3f %16d  %s\n", "Java " (m == "buffer" ? "QX_CC_GetImageBuffer" : "image callback"), java[m], harvesters, ratio, alloc[m], ok ? "met" : "MISSED"
    }
    printf "harvesters fetch: %.1f frames/s; allowance per frame: %d bytes (one QxGvspPixelType.values())\n", harvesters, allowance
    exit bad
}' "$results"
