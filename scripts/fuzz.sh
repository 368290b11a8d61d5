#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan, UBSan) into build-fuzz/ and
# runs each for a while against the committed seed corpora.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]   each harness SECONDS (default 300)
#   scripts/fuzz.sh --ci                      the short run of the test command
#
# New inputs go to build-fuzz/corpus/<harness>/ (the committed seeds under
# tests/fuzz/corpus/ are only read); a crash, a hang or a broken rule stops
# the harness and leaves the input in build-fuzz/findings/. The last line of
# each harness says how many inputs it ran.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=300
if [[ ${1:-} == --ci ]]; then
    seconds=12
    shift
elif [[ ${1:-} =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
harnesses=("$@")
if [[ ${#harnesses[@]} -eq 0 ]]; then
    harnesses=(jsonparser jsonintegers parsepackage createdtime oauthanswer ntppacket)
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURMELO_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${harnesses[@]/#/fuzz_}" >/dev/null

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/fuzz/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings
status=0
for harness in "${harnesses[@]}"; do
    work=build-fuzz/corpus/$harness
    mkdir -p "$work"
    log=build-fuzz/findings/$harness.log
    # Answers up to a few hundred kB: nesting faults hide above 20 kB.
    if build-fuzz/tests/fuzz/fuzz_"$harness" -max_total_time="$seconds" -max_len=400000 -timeout=30 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix=build-fuzz/findings/"$harness"- \
        -dict=tests/fuzz/fuzz.dict "$work" tests/fuzz/corpus/"$harness" >"$log" 2>&1; then
        stat() { grep -o "stat::$1: *[0-9]*" "$log" | grep -o '[0-9]*$'; }
        files=$(find "$work" tests/fuzz/corpus/"$harness" -type f | wc -l)
        largest=$(find "$work" tests/fuzz/corpus/"$harness" -type f -printf '%s\n' | sort -n | tail -1)
        echo "fuzz_$harness: $(stat number_of_executed_units) inputs in ${seconds}s" \
            "($(stat average_exec_per_sec)/s), corpus $files files, largest $largest bytes"
    else
        echo "fuzz_$harness: FINDING, see $log and build-fuzz/findings/"
        grep -A3 'broken rule\|ERROR:' "$log" | head -20 || true
        status=1
    fi
done
exit $status
