#!/usr/bin/env bash
# The whole journey of a viewer with the real client in a real (virtual) X
# window, driven by remote keys only: first sign-in on the service's page,
# home, search, profile, friends, messages, logout, and the stored account
# after a restart; each step checked through the local service's admin
# interface, with a screenshot per step in BUILD/journey/.
#
#   scripts/journey.sh [BUILD_DIR]     (default: $JOURNEY_BUILD or build)
#
# JOURNEY_TIME_SCALE stretches every wait (e.g. under valgrind);
# JOURNEY_CLIENT_WRAPPER is put in front of the client's command line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${JOURNEY_BUILD:-build}}

for tool in Xvfb xdotool xwd python3; do
    command -v "$tool" >/dev/null || { echo "journey: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

# Builds only what is missing or out of date (nothing when current).
if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" -j"$(nproc)" --target murmelo murmelo-service >/dev/null
else
    scripts/build.sh "$build"
fi

exec python3 -B scripts/journey/journey.py "$build"
