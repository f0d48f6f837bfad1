#!/usr/bin/env bash
# Frame-rate benchmark: the Java API against a C++ client of the same SDK, side by side.
#
#   bench/run.sh [--quick] [--seconds S] [--runs N] [--warmup S] [--rounds R] [--cases "1MP-Mono8 ..."]
#
# Builds the benchmark targets into the build folder (QUORIX_BUILD_DIR, default build/), points the
# virtual SDK at bench/bench.ini (one USB3 camera per case) and runs, case by case, the C++ program
# and the Java program one after the other (which goes first alternates), each measuring every
# frame path as the median of its timed runs; this is repeated for R rounds (default 2) and each
# side keeps its best round, since other load on the machine only ever slows a round down. Prints
# one table of frame rates with the Java/C ratio, the bytes that Java allocates per frame and the
# goal of each path, then the median latency of two node calls.
# --quick: one short run per path, for a smoke test. Exits 1 when a path misses its goal or could
# not be measured.
set -u
cd "$(dirname "$0")/.."
root=$PWD
seconds=0.7; runs=3; warmup=0.4; rounds=2
cases="1MP-Mono8 1MP-BayerRG8 5MP-Mono8 5MP-BayerRG8 12MP-Mono8 12MP-BayerRG8"
while [ $# -gt 0 ]; do
    case $1 in
        --quick) seconds=0.3; runs=1; warmup=0.2; rounds=1; shift ;;
        --rounds) rounds=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --warmup) warmup=$2; shift 2 ;;
        --cases) cases=$2; shift 2 ;;
        *) echo "usage: bench/run.sh [--quick] [--seconds S] [--runs N] [--warmup S] [--rounds R] [--cases LIST]" >&2; exit 2 ;;
    esac
done

. bench/build-targets.sh qx_bench_c quorix-bench QuorixWrapper Quorix

export QUORIX_SIM_CONFIG="$root/bench/bench.ini"
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
unset QUORIX_TRACE
common=(--seconds "$seconds" --runs "$runs" --warmup "$warmup")
results=$(mktemp)
trap 'rm -f "$results"' EXIT

run_c() { "$build/bin/qx_bench_c" --serial "BENCH-$1" --modes "$2" "${common[@]}"; }
run_java() {
    java -Xms256m -Djava.library.path="$build/lib" -cp "$build/jar/quorix-bench.jar:$build/jar/quorix-wrapper.jar" \
        QuorixBench --serial "BENCH-$1" --modes "$2" "${common[@]}"
}

n=0
for round in $(seq 1 "$rounds"); do
    first=1
    for c in $cases; do
        modes=poll,buffer,rgb,callback
        [ "$first" -eq 1 ] && modes=$modes,nodes
        first=0
        echo "round $round: $c ..." >&2
        if [ $((n % 2)) -eq 0 ]; then
            run_c "$c" "$modes" >>"$results" 2>&1; run_java "$c" "$modes" >>"$results" 2>&1
        else
            run_java "$c" "$modes" >>"$results" 2>&1; run_c "$c" "$modes" >>"$results" 2>&1
        fi
        n=$((n + 1))
    done
done

echo "Quorix frame paths, free-running virtual USB3 cameras; best of $rounds round(s), each the median"
echo "of $runs run(s) of ${seconds}s per path; node calls: median ns"
echo "(MB = 10^6 bytes delivered to the client: raw frame, or 24-bit RGB for GetImageForRGB)"
echo
awk -v cases="$cases" '
    BEGIN {
        nm = split("poll buffer rgb callback", modes, " ")
        name["poll"] = "GetOneFrameTimeout"; name["buffer"] = "GetImageBuffer"
        name["rgb"] = "GetImageForRGB"; name["callback"] = "image callback"
        goal["poll"] = 0.5; goal["buffer"] = 0.9; goal["rgb"] = 0.8; goal["callback"] = 0.9
        allocGoal["buffer"] = 1; allocGoal["callback"] = 1
    }
    $1 == "ALLOWANCE" { allowance = $3 }
    # Best round: the highest frame rate (with its MB/s and allocation), the lowest node latency.
    $1 == "RESULT" {
        key = $2 SUBSEP $3 SUBSEP $4
        latency = ($4 == "GetIntValue" || $4 == "SetFloatValue")
        if (!(key in fps) || (latency ? $5 + 0 < fps[key] + 0 : $5 + 0 > fps[key] + 0)) {
            fps[key] = $5; mbps[key] = $6; alloc[key] = $7
        }
    }
    $1 == "ERROR" && !($0 in seen) { seen[$0] = 1; errors = errors "  " $0 "\n" }
    END {
        fmt = "%-14s %-19s %9s %9s %9s %9s %7s %6s %12s  %s\n"
        printf fmt, "case", "path", "C fps", "C MB/s", "Java fps", "Java MB/s", "Java/C", "goal", "alloc B/frm", "verdict"
        nc = split(cases, list, " ")
        failures = 0
        for (i = 1; i <= nc; i++) for (m = 1; m <= nm; m++) {
            c = list[i]; mode = modes[m]
            kc = "C" SUBSEP c SUBSEP mode; kj = "Java" SUBSEP c SUBSEP mode
            if (!(kc in fps) && !(kj in fps)) continue
            ratio = "-"; verdict = "n/a"
            if ((kc in fps) && (kj in fps) && fps[kc] > 0) {
                r = fps[kj] / fps[kc]; ratio = sprintf("%.2f", r)
                verdict = r >= goal[mode] ? "ok" : "BELOW GOAL"
            }
            a = (kj in alloc) ? alloc[kj] : "-"
            if ((mode in allocGoal) && a != "-") {
                if (a == "?" || a + 0 > allowance + 16) verdict = verdict " ALLOCATES"
            }
            if (verdict != "ok") failures++
            printf fmt, c, name[mode], (kc in fps) ? fps[kc] : "-", (kc in fps) ? mbps[kc] : "-",
                (kj in fps) ? fps[kj] : "-", (kj in fps) ? mbps[kj] : "-", ratio, ">=" goal[mode], a, verdict
        }
        print ""
        printf "Allocation goal (GetImageBuffer, image callback): none per frame beyond the pixel-type\n"
        printf "look-up array of values(), %s bytes here.\n\n", allowance == "" ? "?" : allowance
        printf "%-14s %12s %12s %12s\n", "node call", "C ns", "Java ns", "Java - C"
        split("GetIntValue SetFloatValue", calls, " ")
        for (k = 1; k <= 2; k++) for (i = 1; i <= nc; i++) {
            kc = "C" SUBSEP list[i] SUBSEP calls[k]; kj = "Java" SUBSEP list[i] SUBSEP calls[k]
            if (!(kc in fps) && !(kj in fps)) continue
            printf "%-14s %12s %12s %12s\n", calls[k], (kc in fps) ? fps[kc] : "-", (kj in fps) ? fps[kj] : "-",
                ((kc in fps) && (kj in fps)) ? fps[kj] - fps[kc] : "-"
        }
        if (errors != "") printf "\nNot measured:\n%s", errors
        exit (failures > 0 || errors != "") ? 1 : 0
    }' "$results"
