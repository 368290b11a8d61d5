#!/usr/bin/env bash
# Makes the Debian package of the client from a build folder (default build/,
# or build-armhf/ for the TV) and checks it with lintian; the findings that
# remain are explained in packaging/lintian-overrides*. Fails on any error or
# warning lintian reports that no override explains.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh lintian file dpkg-dev   # dpkg-shlibdeps finds the dependencies
dir=${1:-build}
(cd "$dir" && cpack -G DEB >/dev/null)
package=$(ls -t "$dir"/murmelo_*.deb | head -n 1)
echo "$package"
dpkg-deb --info "$package" | sed -n '/Package:/,$p'
# lintian's own exit status counts overridden findings once they are shown.
report=$(lintian --info --display-info --show-overrides "$package" 2>/dev/null || true)
echo "$report"
! grep -q '^[EW]: ' <<<"$report"
