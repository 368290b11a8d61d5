#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1 with extra
# CMake arguments after it). MURMELO_BUILD_TARGETS names the targets when not
# all are wanted.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
targets=()
for target in ${MURMELO_BUILD_TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
