#!/usr/bin/env bash
# Sets everything up, starts the local Murmelo service with the demo world and
# runs the client against it in a 1280x720 window (PC keys act as the remote:
# arrows, Enter = OK, Escape = Return, F1..F4 = red, green, yellow, blue).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
mkdir -p build/demo

# The local service: API host https://127.0.0.1:18443, web site
# http://127.0.0.1:18080, time server udp 127.0.0.1:18123 (config/demo.ini).
# Sign in as "demo" with the password "murmelo".
build/tools/service/murmelo-service --https-port 18443 --http-port 18080 --ntp-port 18123 \
    --certs build/testca >build/demo/service.log 2>&1 &
service_pid=$!
trap 'kill $service_pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    grep -q '^ntp ' build/demo/service.log 2>/dev/null && break
    sleep 0.1
done

client=(build/src/murmelo --config config/demo.ini --window 1280x720)
if [ -n "${DISPLAY:-}" ]; then
    "${client[@]}"
else
    echo "No display: running under Xvfb (screen 1280x720)."
    xvfb-run -a -s "-screen 0 1280x720x24" "${client[@]}"
fi
