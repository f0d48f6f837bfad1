#!/usr/bin/env bash
# JPEG encoding benchmark: QX_CC_SaveImage through the Java API against QX_CC_SaveImageEx2 from a C++
# client, and that against TurboJPEG's own tjCompress2 on the same image, side by side.
#
#   bench/jpeg.sh [--quick] [--quality Q] [--seconds S] [--runs N] [--warmup S] [--rounds R] [--cases "5MP-Mono8 ..."]
#
# Builds the targets into the build folder (QUORIX_BUILD_DIR, default build/), points the virtual SDK
# at bench/bench.ini and, case by case, has the C++ program (bench/c/qx_jpeg_bench.cpp) and the Java
# program (bench/java/JpegBench.java) grab one frame of the case's camera and encode it at the quality
# (default 90) again and again, one after the other (which goes first alternates), each taking the
# median of its timed runs; each side keeps its best of R rounds (default 6; other load on the
# machine only ever slows a round down). Prints encodes/s, the
# Java/C ratio (goal >= 0.9) and the C/TurboJPEG ratio (goal >= 0.5: within 2x of TurboJPEG's own
# speed). Exits 1 when a goal is missed or a side could not be measured.
set -u
cd "$(dirname "$0")/.."
root=$PWD
quality=90; seconds=0.6; runs=3; warmup=0.5; rounds=6
cases="5MP-Mono8 5MP-BayerRG8"
while [ $# -gt 0 ]; do
    case $1 in
        --quick) seconds=0.3; runs=1; warmup=0.2; rounds=1; shift ;;
        --quality) quality=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --warmup) warmup=$2; shift 2 ;;
        --cases) cases=$2; shift 2 ;;
        *) echo "usage: bench/jpeg.sh [--quick] [--quality Q] [--seconds S] [--runs N] [--warmup S] [--rounds R] [--cases LIST]" >&2; exit 2 ;;
    esac
done

. bench/build-targets.sh qx_jpeg_bench quorix-bench QuorixWrapper Quorix

export QUORIX_SIM_CONFIG="$root/bench/bench.ini"
export LD_LIBRARY_PATH="$build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
unset QUORIX_TRACE
common=(--quality "$quality" --seconds "$seconds" --runs "$runs" --warmup "$warmup")
results=$(mktemp)
trap 'rm -f "$results"' EXIT

run_c() { "$build/bin/qx_jpeg_bench" --serial "BENCH-$1" "${common[@]}"; }
run_java() {
    java -Xms256m -Djava.library.path="$build/lib" -cp "$build/jar/quorix-bench.jar:$build/jar/quorix-wrapper.jar" \
        JpegBench --serial "BENCH-$1" "${common[@]}"
}

# Which side goes first alternates from round to round for every case.
for round in $(seq 1 "$rounds"); do
    for c in $cases; do
        echo "round $round: $c ..." >&2
        if [ $((round % 2)) -eq 1 ]; then
            run_c "$c" >>"$results" 2>&1; run_java "$c" >>"$results" 2>&1
        else
            run_java "$c" >>"$results" 2>&1; run_c "$c" >>"$results" 2>&1
        fi
    done
done

echo "JPEG encoding at quality $quality of one grabbed frame; best of $rounds round(s), each the median"
echo "of $runs run(s) of ${seconds}s; encodes/s (file size in bytes)"
echo
awk -v cases="$cases" '
    $1 == "RESULT" {
        key = $2 SUBSEP $3 SUBSEP $4
        if (!(key in rate) || $5 + 0 > rate[key] + 0) { rate[key] = $5; size[key] = $6 }
    }
    $1 == "ERROR" && !($0 in seen) { seen[$0] = 1; errors = errors "  " $0 "\n" }
    END {
        fmt = "%-16s %12s %12s %12s %8s %8s %10s  %s\n"
        printf fmt, "case", "TurboJPEG/s", "C save/s", "Java save/s", "Java/C", "C/TJ", "bytes", "verdict"
        nc = split(cases, list, " ")
        failures = 0
        for (i = 1; i <= nc; i++) {
            c = list[i]
            kt = "C" SUBSEP c SUBSEP "turbojpeg"; kc = "C" SUBSEP c SUBSEP "save"; kj = "Java" SUBSEP c SUBSEP "save"
            if (!(kt in rate) || !(kc in rate) || !(kj in rate)) { failures++; continue }
            jc = rate[kj] / rate[kc]; ct = rate[kc] / rate[kt]
            verdict = (jc >= 0.9 && ct >= 0.5) ? "ok" : "BELOW GOAL"
            if (verdict != "ok") failures++
            printf fmt, c, rate[kt], rate[kc], rate[kj], sprintf("%.2f", jc), sprintf("%.2f", ct), size[kc], verdict
        }
        print ""
        print "Goals: Java/C >= 0.90; C/TurboJPEG >= 0.50 (the SDK within 2x of TurboJPEG itself)."
        if (errors != "") printf "\nNot measured:\n%s", errors
        exit (failures > 0 || errors != "") ? 1 : 0
    }' "$results"
