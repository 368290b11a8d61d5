#!/usr/bin/env bash
# Sets everything up, starts the local Murmelo service with the demo world and
# runs the client against it in a 1280x720 window (PC keys act as the remote:
# arrows, Enter = OK, Escape = Return, F1..F4 = red, green, yellow, blue).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
mkdir -p build/demo

service=build/tools/service/murmelo-service
if [ -x "$service" ]; then
    "$service" --https-port 18443 --http-port 18080 --ntp-port 18123 \
        --certs build/testca >build/demo/service.log 2>&1 &
    service_pid=$!
    trap 'kill $service_pid 2>/dev/null || true' EXIT
    sleep 1
fi

client=(build/src/murmelo --config config/demo.ini --window 1280x720)
if [ -n "${DISPLAY:-}" ]; then
    "${client[@]}"
else
    echo "No display: running under Xvfb (screen 1280x720)."
    xvfb-run -a -s "-screen 0 1280x720x24" "${client[@]}"
fi
