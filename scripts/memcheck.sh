#!/usr/bin/env bash
# The journey of scripts/journey.sh with the client under valgrind memcheck
# (not part of CI: it takes a long while). Every wait of the journey is
# stretched by JOURNEY_TIME_SCALE (15 unless set). Valgrind's logs, the
# screenshots and the summary land in BUILD/memcheck/; the summary lists
# the errors and the definitely or indirectly lost blocks with a frame in
# src/ (library noise is suppressed by tools/valgrind/qt-noise.supp).
#
#   scripts/memcheck.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v valgrind >/dev/null || scripts/setup.sh valgrind

out="$build/memcheck"
rm -rf "$out"
mkdir -p "$out"
export JOURNEY_TIME_SCALE=${JOURNEY_TIME_SCALE:-15}
export JOURNEY_OUTPUT=memcheck
export JOURNEY_CLIENT_WRAPPER="valgrind --tool=memcheck --leak-check=full
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect
    --num-callers=40 --error-limit=no --smc-check=all-non-file
    --fullpath-after=$PWD/ --suppressions=$PWD/tools/valgrind/qt-noise.supp
    --log-file=$PWD/$out/valgrind-%p.log"

started=$(date +%s)
status=0
scripts/journey.sh "$build" || status=$?
echo "memcheck journey took $(( $(date +%s) - started )) s (exit $status)"
python3 -B scripts/journey/valgrind_summary.py "$out"/valgrind-*.log | tee "$out/summary.txt" || true
exit $status
