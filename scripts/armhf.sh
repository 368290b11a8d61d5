#!/usr/bin/env bash
# Builds the client for the TV's processor (32-bit ARM, Debian armhf) on a
# Debian 12 PC: sets up the cross compiler, the armhf Qt packages and the
# user-mode emulator, cross-builds everything into build-armhf/, runs the test
# suite as armhf programs under emulation, and makes the armhf package
# (build-armhf/murmelo_<version>_armhf.deb, checked by lintian).
# Arguments go to ctest, e.g. scripts/armhf.sh -R tst_oauth
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/armhf-setup.sh

# Emulated programs run several times slower than the PC's own: every wait
# in the tests, and CTest's limit per suite, is this many times as long.
scale=${MURMELO_TEST_TIME_SCALE:-8}
scripts/build.sh build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/armhf-toolchain.cmake \
    -DMURMELO_TEST_TIME_SCALE="$scale"

# The tests run in a PID namespace of their own. Should an emulated program
# ever start a child process, the emulator refuses it, and Qt's clean-up can
# end in SIGKILL to pid -1: inside the namespace that reaches only the tests,
# outside it every process of the machine. (The suites that start children
# skip those cases under emulation; CTest runs them another way.)
isolate=(unshare --pid --fork --mount-proc --kill-child)
[ "$(id -u)" -eq 0 ] || isolate=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
(cd build-armhf && "${isolate[@]}" env QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 "$@")

scripts/package.sh build-armhf
