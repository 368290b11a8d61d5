#!/usr/bin/env bash
# Builds the client for the TV's processor (32-bit ARM, Debian armhf) on a
# Debian 12 PC: sets up the cross compiler, the armhf Qt packages and the
# user-mode emulator, cross-builds everything into build-armhf/, runs the test
# suite as armhf programs under emulation, and makes the armhf package
# (build-armhf/murmelo_<version>_armhf.deb, checked by lintian).
# Arguments go to ctest, e.g. scripts/armhf.sh -R tst_oauth
# --quick (CI) builds the client and one or two suites of every layer only,
# runs those and packages: the whole run would not fit CI's time beside the
# PC's builds.
# --bench builds the benchmarks (bench_data, bench_startup, bench_idle) and
# runs their programs as armhf programs under emulation, e.g.
#   scripts/armhf.sh --bench 5 60   (5 rounds each, 60 s of idle)
# Their ratios are the emulator's, not the TV's. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
if [ "${1:-}" = "--quick" ]; then
    quick=1
    shift
fi
if [ "${1:-}" = "--bench" ]; then
    shift
    rounds=${1:-5}
    idle=${2:-60}
    scripts/armhf-setup.sh
    # An emulated program may start no child: the runners that start the
    # client and the baselines are the PC's own, the programs they time armhf.
    MURMELO_BUILD_TARGETS="bench_startup bench_idle" scripts/build.sh build
    MURMELO_BUILD_TARGETS="bench_data bench_startup_client bench_wait_client bare_webkit_window bare_widgets_window" \
        scripts/build.sh build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/armhf-toolchain.cmake
    export QT_QPA_PLATFORM=offscreen BENCH_PROGRAMS="$PWD/build-armhf/bench/app"
    build-armhf/bench/data/bench_data "$rounds"
    build/bench/app/bench_startup "$rounds"
    build/bench/app/bench_idle "$idle"
    exit 0
fi
# Per layer, the suites that reach what 32 bits change: the 64-bit network
# time, ids and cursors above 2^32, sizes and times in the store, the layout
# (the main window at both screen sizes; the main screen's own suite, 90 s
# emulated, is left to the whole run to keep CI's time).
quick_suites=(tst_ipcthread tst_displaytime tst_systemconfig tst_oauth tst_jsonparser
    tst_jsonintegers tst_parsepackage tst_photomanager tst_itemcontainer tst_database
    tst_mainwidget)
scripts/armhf-setup.sh

# Emulated programs run several times slower than the PC's own: every wait
# in the tests, and CTest's limit per suite, is this many times as long.
scale=${MURMELO_TEST_TIME_SCALE:-8}
configure=(-DCMAKE_TOOLCHAIN_FILE=cmake/armhf-toolchain.cmake -DMURMELO_TEST_TIME_SCALE="$scale")
if [ $quick -eq 1 ]; then
    MURMELO_BUILD_TARGETS="murmelo ${quick_suites[*]}" scripts/build.sh build-armhf "${configure[@]}"
    set -- -R "^($(IFS='|'; echo "${quick_suites[*]}"))\$" "$@"
else
    scripts/build.sh build-armhf "${configure[@]}"
    # The fault matrix's rows turn on a one-second first-response time-out,
    # which under the emulator would measure the emulator: it runs on the PC.
    set -- -E '^tst_faultmatrix$' "$@"
fi

# The tests run in a PID namespace of their own. Should an emulated program
# ever start a child process, the emulator refuses it, and Qt's clean-up can
# end in SIGKILL to pid -1: inside the namespace that reaches only the tests,
# outside it every process of the machine. (The suites that start children
# skip those cases under emulation; CTest runs them another way.)
isolate=(unshare --pid --fork --mount-proc --kill-child)
[ "$(id -u)" -eq 0 ] || isolate=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
(cd build-armhf && "${isolate[@]}" env QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@")

scripts/package.sh build-armhf
