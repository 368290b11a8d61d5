#!/usr/bin/env bash
# Sets everything up, builds and runs every test headless: once as built for
# use, then the viewer's whole journey with the real client under Xvfb
# (scripts/journey.sh), once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then a short run of every fuzz harness
# (scripts/fuzz.sh runs them for longer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/build.sh build
# The fault matrix (tests/screens/tst_faultmatrix.cpp) runs once, in the
# sanitized build below, where its failure paths are also checked for memory
# faults.
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -E '^tst_faultmatrix$')
scripts/journey.sh build

# Only what the tests run is built sanitized.
scripts/build.sh build-asan -DMURMELO_SANITIZE=ON -DMURMELO_BENCHMARKS=OFF
(cd build-asan &&
    QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -j2)

scripts/fuzz.sh --ci
